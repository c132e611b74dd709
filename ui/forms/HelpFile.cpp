// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/HelpFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {
// Section ids name the topic numbers: <section id="topic-19">.
std::optional<int> TopicNumberOf(QStringView id) {
    // Nine digits at most keep the number within an int: 999999999 fits. "topic-19" gives 19,
    // while "topic-", "topic-x" and a number of ten digits give nothing.
    static const QRegularExpression pattern(QStringLiteral("^topic-(\\d{1,9})$"));
    const QRegularExpressionMatch match = pattern.match(id.toString());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.capturedView(1).toInt();
}
} // namespace

bool THelpFile::Load(const QString& path) {
    path_ = path;
    // Dropped before the file is touched, because the two early returns below do not go through
    // Fail. A failed Load thus leaves no topics of an earlier one, and IsLoaded() is false.
    topics_.clear();
    parts_.clear();
    styleSheet_.clear();
    QFile file(path);
    if (!file.exists()) {
        error_ = QStringLiteral(
                     "The help file cannot be found:\n%1\n\n"
                     "It belongs in the program's folder. Installing the program again puts it back.")
                     .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("The help file cannot be read:\n%1\n\n%2.")
                     .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString document = utf8(file.readAll());
    if (utf8.hasError()) {
        return Fail(QStringLiteral("It is not a text file."));
    }
    return Read(document, path);
}

// One pass over the document: a section's start tag fills open, its headings add the title and the
// parts, and its end tag cuts the content out of the source text and stores the topic. Each
// failure leaves through Fail, so no half-read set of topics remains.
bool THelpFile::Read(const QString& document, const QString& path) {
    path_ = path;
    error_.clear();
    topics_.clear();
    parts_.clear();
    styleSheet_.clear();

    QXmlStreamReader xml(document);
    std::optional<THelpTopic> open; // the section being read
    qint64 contentStart = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"section") {
                if (open) {
                    return Fail(QStringLiteral("A topic starts inside topic %1 (line %2).")
                                    .arg(open->Number)
                                    .arg(xml.lineNumber()));
                }
                const std::optional<int> number = TopicNumberOf(xml.attributes().value(QStringLiteral("id")));
                if (!number) {
                    return Fail(QStringLiteral("A topic has no topic number (line %1).").arg(xml.lineNumber()));
                }
                if (Holds(*number)) {
                    return Fail(QStringLiteral("Topic %1 appears twice (line %2).").arg(*number).arg(xml.lineNumber()));
                }
                open = THelpTopic{*number, {}, {}};
                contentStart = xml.characterOffset();
            } else if (open && open->Title.isEmpty() && xml.name() == u"h1") {
                // Takes the text of nested markup as well and moves the reader on to the heading's
                // end. Html still has the heading, being cut from the document by offset.
                open->Title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
            } else if (open && xml.name() == u"h2" && xml.attributes().hasAttribute(QStringLiteral("id"))) {
                const QString anchor = xml.attributes().value(QStringLiteral("id")).toString();
                const std::optional<int> number = TopicNumberOf(anchor);
                if (!number) {
                    continue; // an anchor for links within the topic only
                }
                // The open topic enters topics_ only at its end tag, so Holds cannot see its
                // number yet and it is compared separately.
                if (Holds(*number) || *number == open->Number) {
                    return Fail(QStringLiteral("Topic %1 appears twice (line %2).").arg(*number).arg(xml.lineNumber()));
                }
                const QString title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
                parts_.push_back(THelpPart{*number, open->Number, title, anchor});
            } else if (!open && xml.name() == u"style") {
                styleSheet_ += xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == u"section" && open) {
            // The content ends where the closing tag begins.
            const qint64 contentEnd =
                std::max(contentStart, qint64(document.lastIndexOf(u"</", xml.characterOffset() - 1)));
            // With contentStart 22 and the closing tag at 32, this takes the 10 characters between
            // them. A self-closing section has no closing tag to find: the search gives an earlier
            // one or -1, the maximum falls back to contentStart, and the empty content ends in the
            // missing title below.
            open->Html = document.mid(contentStart, contentEnd - contentStart).trimmed();
            if (open->Title.isEmpty()) {
                return Fail(QStringLiteral("Topic %1 has no title.").arg(open->Number));
            }
            topics_.push_back(std::move(*open));
            open.reset();
        }
    }
    // atEnd() is also true after a parse error, so leaving the loop does not mean success. A
    // document cut off inside a topic ends up here.
    if (xml.hasError()) {
        return Fail(QStringLiteral("%1 (line %2).").arg(xml.errorString()).arg(xml.lineNumber()));
    }
    // Asks Find rather than Holds, as a part numbered 0 would not do. Success therefore also means
    // at least one topic, which is what IsLoaded() tests.
    if (!Find(0)) {
        return Fail(QStringLiteral("It has no contents topic."));
    }
    return true;
}

// The pointer leads into topics_ and is good until the next Load or Read empties it. Read refuses
// repeated numbers, so the first match is the only one.
const THelpTopic* THelpFile::Find(int number) const {
    for (const THelpTopic& topic : topics_) {
        if (topic.Number == number) {
            return &topic;
        }
    }
    return nullptr;
}

const THelpPart* THelpFile::FindPart(int number) const {
    for (const THelpPart& part : parts_) {
        if (part.Number == number) {
            return &part;
        }
    }
    return nullptr;
}

QString THelpFile::UnknownTopicText(int number) const {
    return QStringLiteral(
               "Help topic %1 is not in the help file:\n%2\n\n"
               "The file may belong to another version of the program.")
        .arg(number)
        .arg(QDir::toNativeSeparators(path_));
}

// path_ must be set before this is called, since the message names it. The constant false lets a
// caller clear, explain and leave in one statement.
bool THelpFile::Fail(const QString& detail) {
    topics_.clear();
    parts_.clear();
    styleSheet_.clear();
    error_ = QStringLiteral("The help file is damaged and cannot be shown:\n%1\n\n%2")
                 .arg(QDir::toNativeSeparators(path_), detail);
    return false;
}
