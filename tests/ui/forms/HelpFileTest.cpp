// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the help file: topics by number and title, and the clear message for a file that is
// missing or damaged.
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "forms/HelpFile.h"

namespace {
// Feeds help documents to THelpFile and checks what it makes of them: topics, numbered parts,
// style sheet and the text of its errors. Most tests hand a string built by Document to Read, with
// Path as the name that the messages quote; the others put a file on disk, or leave it out, and go
// through Load. Each test makes its own THelpFile, so the tests share no state and can run in any
// order. Damaged input runs from a table, where each row pairs a document with words its error
// must contain.
const QString Path = QStringLiteral("/opt/kestova/Kestova! Mutual Funds.hlp");

QString Document(const QString& sections) {
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n<html><head>"
               "<style>h1 { color: navy; }</style></head><body>\n%1\n</body></html>\n")
        .arg(sections);
}
} // namespace

class HelpFileTest : public QObject {
    Q_OBJECT
private slots:
    void readsTopicsInFileOrder() {
        THelpFile file;
        // The second topic has line breaks around and inside its heading. They show that the title
        // and the HTML treat white space differently.
        QVERIFY(file.Read(Document(QStringLiteral("<section id=\"topic-0\"><h1>Contents</h1><p>See "
                                                  "<a href=\"#topic-46\">this</a>.</p></section>\n"
                                                  "<section id=\"topic-46\">\n<h1>Using <em>the</em>\n"
                                                  "Software</h1><p>Steps &amp; hints.</p>\n</section>")),
                          Path));
        QVERIFY(file.IsLoaded());
        QVERIFY(file.ErrorText().isEmpty());
        QCOMPARE(file.Topics().size(), std::size_t(2));
        QCOMPARE(file.Topics()[0].Number, 0);
        QCOMPARE(file.Topics()[1].Number, 46);
        // The title is plain text: the em tags are gone and the line break in the heading has
        // become one space.
        QCOMPARE(file.Find(46)->Title, QStringLiteral("Using the Software"));
        // The HTML keeps its inner line break, its tags and the escaped ampersand. Only the white
        // space just inside the section is trimmed, and the section tags themselves are left out.
        QCOMPARE(file.Find(46)->Html, QStringLiteral("<h1>Using <em>the</em>\nSoftware</h1><p>Steps &amp; hints.</p>"));
        QCOMPARE(file.Find(0)->Html, QStringLiteral("<h1>Contents</h1><p>See <a href=\"#topic-46\">this</a>.</p>"));
        // A number the file does not hold gives a null pointer, so callers must test the result
        // before using it.
        QCOMPARE(file.Find(19), nullptr);
        QCOMPARE(file.StyleSheet(), QStringLiteral("h1 { color: navy; }"));
    }

    // A numbered heading inside a topic is a part of it; a heading with another id is not.
    void readsPartsOfTopics() {
        THelpFile file;
        // Topic 21 holds three second-level headings: one without an id, one with a topic number
        // and one with a plain id. Only the middle one, number 49, is checked as a part.
        QVERIFY(file.Read(Document(QStringLiteral("<section id=\"topic-0\"><h1>Contents</h1></section>\n"
                                                  "<section id=\"topic-21\"><h1>More</h1><h2>Files</h2>"
                                                  "<h2 id=\"topic-49\">Funds from <em>a</em> table</h2><p>Text.</p>"
                                                  "<h2 id=\"numbers\">Numbers</h2></section>")),
                          Path));
        QVERIFY(file.FindPart(49) != nullptr);
        // A part knows the topic it stands in, which is the page to open for it, and its anchor is
        // the heading's whole id, the place to scroll to.
        QCOMPARE(file.FindPart(49)->Topic, 21);
        QCOMPARE(file.FindPart(49)->Title, QStringLiteral("Funds from a table"));
        QCOMPARE(file.FindPart(49)->Anchor, QStringLiteral("topic-49"));
        // Find looks among topics only and FindPart among parts only, so 49 is unknown to the
        // first and 21 to the second. Holds accepts both kinds.
        QCOMPARE(file.Find(49), nullptr);
        QVERIFY(file.Holds(49) && file.Holds(21) && !file.Holds(22));
        QCOMPARE(file.FindPart(21), nullptr);
        // The id has to stay in the topic's HTML, or the part's anchor would have nothing to point
        // at.
        QVERIFY(file.Find(21)->Html.contains(QStringLiteral("<h2 id=\"topic-49\">")));
    }

    // Each row is a document that must be refused, with a piece of the message expected for it.
    // The piece is looked for anywhere in the text, so a row may leave out the line number.
    void damagedFileIsRefused_data() {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("detail");
        const QString contents = QStringLiteral("<section id=\"topic-0\"><h1>Contents</h1></section>");
        QTest::newRow("empty") << QString() << "Premature end of document";
        QTest::newRow("plain text") << QStringLiteral("Help is on its way.") << "line 1";
        QTest::newRow("cut off") << Document(contents).left(90) << "line";
        QTest::newRow("no topics") << Document(QStringLiteral("<p>Nothing here.</p>")) << "It has no contents topic.";
        // Well-formed and with a valid topic, but topic 0 is required in every file.
        QTest::newRow("no contents topic")
            << Document(QStringLiteral("<section id=\"topic-19\"><h1>Concepts</h1></section>"))
            << "It has no contents topic.";
        QTest::newRow("no topic number") << Document(QStringLiteral("<section id=\"intro\"><h1>Intro</h1></section>"))
                                         << "A topic has no topic number (line 4).";
        // The prefix is right, but what follows it is not a number, which counts the same as
        // having none.
        QTest::newRow("number not a number")
            << Document(QStringLiteral("<section id=\"topic-x1\"><h1>X</h1></section>"))
            << "A topic has no topic number";
        QTest::newRow("twice") << Document(contents +
                                           QStringLiteral("\n<section id=\"topic-0\"><h1>Again</h1></section>"))
                               << "Topic 0 appears twice (line 5).";
        // Topics and parts share one set of numbers. This row and the next two cover the ways a
        // part can clash: with an earlier topic, with a later topic and with the topic it stands
        // in.
        QTest::newRow("part numbered as a topic")
            << Document(contents + QStringLiteral("<section id=\"topic-7\"><h1>F</h1><h2 id=\"topic-0\">P</h2>"
                                                  "</section>"))
            << "Topic 0 appears twice";
        QTest::newRow("topic numbered as a part")
            << Document(contents + QStringLiteral("<section id=\"topic-7\"><h1>F</h1><h2 id=\"topic-8\">P</h2>"
                                                  "</section><section id=\"topic-8\"><h1>G</h1></section>"))
            << "Topic 8 appears twice";
        QTest::newRow("part numbered as its topic")
            << Document(contents + QStringLiteral("<section id=\"topic-7\"><h1>F</h1><h2 id=\"topic-7\">P</h2>"
                                                  "</section>"))
            << "Topic 7 appears twice";
        QTest::newRow("no title") << Document(contents +
                                              QStringLiteral("<section id=\"topic-7\"><p>Funds</p></section>"))
                                  << "Topic 7 has no title.";
        // A heading of nothing but white space counts as no title, just like a missing heading.
        QTest::newRow("empty title") << Document(QStringLiteral("<section id=\"topic-0\"><h1> </h1></section>"))
                                     << "Topic 0 has no title.";
        QTest::newRow("nested") << Document(QStringLiteral("<section id=\"topic-0\"><h1>Contents</h1>"
                                                           "<section id=\"topic-1\"><h1>D</h1></section></section>"))
                                << "A topic starts inside topic 0";
        // The h1 is still open when the section ends, so the document is not well-formed XML.
        QTest::newRow("tags out of step") << Document(QStringLiteral("<section id=\"topic-0\"><h1>Contents</section>"))
                                          << "Opening and ending tag mismatch";
    }

    void damagedFileIsRefused() {
        QFETCH(QString, document);
        QFETCH(QString, detail);
        THelpFile file;
        // A good document goes in first, so that the checks after the second Read prove that a
        // failed read also clears the topics of the one before.
        QVERIFY(file.Read(Document(QStringLiteral("<section id=\"topic-0\"><h1>Contents</h1></section>")), Path));
        QVERIFY(!file.Read(document, Path));
        QVERIFY(!file.IsLoaded());
        QVERIFY(file.Topics().empty());
        // The message opens with a fixed sentence and the path, then a blank line; the detail from
        // the row comes somewhere after that.
        QVERIFY2(file.ErrorText().startsWith(
                     QStringLiteral("The help file is damaged and cannot be shown:\n%1\n\n").arg(Path)),
                 qPrintable(file.ErrorText()));
        QVERIFY2(file.ErrorText().contains(detail), qPrintable(file.ErrorText()));
    }

    void missingFileIsNamed() {
        QTemporaryDir dir;
        // The name is only put together and no file is created, so Load meets an empty folder. The
        // folder is removed when dir goes out of scope.
        const QString path = dir.filePath(QStringLiteral("Kestova! Mutual Funds.hlp"));
        THelpFile file;
        QVERIFY(!file.Load(path));
        QVERIFY(!file.IsLoaded());
        QCOMPARE(file.ErrorText(), QStringLiteral("The help file cannot be found:\n%1\n\nIt belongs in the program's "
                                                  "folder. Installing the program again puts it back.")
                                       .arg(path));
    }

    void binaryFileIsDamaged() {
        QTemporaryDir dir;
        QFile binary(dir.filePath(QStringLiteral("help.hlp")));
        QVERIFY(binary.open(QIODevice::WriteOnly));
        // The length is given because the fourth byte is zero, and without it the array would end
        // after three bytes. The 23 are 8 bytes, 14 characters of text and the literal's closing
        // zero.
        binary.write(QByteArray("\x3f\x5f\x03\x00\xff\xfe\x80\x81 compiled help", 23));
        // Closing writes out what is still buffered, so that Load finds the whole content.
        binary.close();
        THelpFile file;
        QVERIFY(!file.Load(binary.fileName()));
        QVERIFY(file.ErrorText().startsWith(QStringLiteral("The help file is damaged")));
        QVERIFY(file.ErrorText().endsWith(QStringLiteral("It is not a text file.")));
    }

    void unknownTopicIsNamed() {
        THelpFile file;
        QVERIFY(file.Read(Document(QStringLiteral("<section id=\"topic-0\"><h1>Contents</h1></section>")), Path));
        // Only the number is passed in; the path in the text is the one the object kept from Read.
        QCOMPARE(file.UnknownTopicText(99), QStringLiteral("Help topic 99 is not in the help file:\n%1\n\n"
                                                           "The file may belong to another version of the program.")
                                                .arg(Path));
    }

    // The file the program ships, read where the build puts it beside the program.
    void shippedFileReads() {
        THelpFile file;
        // The path is a macro that the build must define as a string literal. On failure the test
        // prints the file's own error text, which says what is wrong with it.
        QVERIFY2(file.Load(QStringLiteral(KESTOVA_HELP_FILE)), qPrintable(file.ErrorText()));
        QVERIFY(file.Find(0));
        QVERIFY(!file.StyleSheet().isEmpty());
    }
};

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(HelpFileTest)
#include "HelpFileTest.moc"
