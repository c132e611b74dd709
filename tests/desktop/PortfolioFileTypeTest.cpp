// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's file-type database, built from the installed file type, makes of portfolio
// files: they are known by the extension ".prt" and by the signature they start with, so a
// double-click opens them with the program whatever their name.
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Checks the installed type in two steps: that the database knows it with its description and
// extension, then that files written to disk are given it or not. Each row of the data function
// supplies a name, the content and the expected answer, and the test function of the same name
// runs once per row.
const char* const PortfolioType = "application/x-kestova-portfolio";

// Empty when the file cannot be opened; the content check in the test turns that into a failure.
QByteArray ExampleFile() {
    QFile example(KESTOVA_EXAMPLE_FILE);
    if (!example.open(QIODevice::ReadOnly)) {
        return {};
    }
    return example.readAll();
}

} // namespace

class PortfolioFileTypeTest : public QObject {
    Q_OBJECT

private slots:
    void theTypeIsInstalled() {
        const QMimeType type = QMimeDatabase().mimeTypeForName(PortfolioType);
        QVERIFY(type.isValid());
        QCOMPARE(type.comment(), QString("Kestova! Mutual Funds portfolio"));
        QCOMPARE(type.suffixes(), QStringList({"prt"}));
    }

    void filesAreKnownByNameAndBySignature_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("portfolio");
        const QByteArray example = ExampleFile();
        // The size is given because a zero byte would end a plain string literal.
        const QByteArray empty(93, '\0');
        QTest::newRow("the example") << "retirement.prt" << example << true;
        QTest::newRow("a portfolio under another name") << "retirement.backup" << example << true;
        QTest::newRow("a portfolio without an extension") << "retirement" << example << true;
        QTest::newRow("capital extension") << "RETIREMENT.PRT" << example << true;
        // The signature is a length byte, 9, and the nine letters of OPTIMIZER. The name plan.dat
        // does not end in .prt, so in this row and the last three the content has to decide.
        QTest::newRow("an empty portfolio") << "plan.dat" << (QByteArray("\x09OPTIMIZER") + empty) << true;
        // The reverse case: the content has no signature, so the extension alone must be enough.
        QTest::newRow("the name alone") << "notes.prt" << QByteArray("some text\n") << true;
        QTest::newRow("signature without its length") << "plan.dat" << (QByteArray("OPTIMIZER") + empty) << false;
        QTest::newRow("another length") << "plan.dat" << (QByteArray("\x08OPTIMIZER") + empty) << false;
        QTest::newRow("signature not at the start") << "plan.dat" << (QByteArray(" \x09OPTIMIZER") + empty) << false;
    }
    void filesAreKnownByNameAndBySignature() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, portfolio);
        QVERIFY(!content.isEmpty());
        QTemporaryDir folder;
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
        // Closing flushes the bytes, which the database reads back from the disk by the file's
        // name.
        file.close();
        const QMimeType type = QMimeDatabase().mimeTypeForFile(file.fileName());
        // Compares two truth values, so a row expecting false passes with whatever other type is
        // found.
        QCOMPARE(type.name() == PortfolioType, portfolio);
    }
};

QTEST_GUILESS_MAIN(PortfolioFileTypeTest)
#include "PortfolioFileTypeTest.moc"
