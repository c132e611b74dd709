// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help file: one HTML document (well-formed, so that a damaged file is recognised)
// with one <section id="topic-N"> per numbered topic, each opening with an <h1> title. A heading
// <h2 id="topic-N"> inside a topic numbers a part of it, which a request opens at that heading.
// Topics and parts share one set of numbers. Reading it is kept apart from the viewer window so that
// it can be checked without one.
#include <QString>
#include <vector>

struct THelpTopic {
    int Number = 0;
    QString Title;
    QString Html; // the section's content, title included
};

// A numbered heading within a topic.
struct THelpPart {
    int Number = 0;
    int Topic = 0;
    QString Title;
    QString Anchor; // the heading's id, "topic-N"
};

class THelpFile {
public:
    // Reads the file at path; on failure keeps no topics and ErrorText() says why.
    bool Load(const QString& path);
    // Reads a help document already in memory; path only names it in messages.
    bool Read(const QString& document, const QString& path);

    bool IsLoaded() const { return !topics_.empty(); }
    const QString& Path() const { return path_; }
    const QString& ErrorText() const { return error_; }
    // The file's own style sheet (the text of its <style> element), for the viewer.
    const QString& StyleSheet() const { return styleSheet_; }
    // Topics in the order of the file.
    const std::vector<THelpTopic>& Topics() const { return topics_; }
    // The topic of that number, or none.
    const THelpTopic* Find(int number) const;
    // The part of that number, or none.
    const THelpPart* FindPart(int number) const;
    bool Holds(int number) const { return Find(number) != nullptr || FindPart(number) != nullptr; }

    // The message for a topic number that the file does not hold.
    QString UnknownTopicText(int number) const;

private:
    bool Fail(const QString& detail);

    QString path_;
    QString error_;
    QString styleSheet_;
    std::vector<THelpTopic> topics_;
    std::vector<THelpPart> parts_;
};
