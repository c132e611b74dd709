#pragma once
// The program's help file: one HTML document (well-formed, so that a damaged file is recognised)
// with one <section id="topic-N"> per numbered topic, each opening with an <h1> title. Reading it is
// kept apart from the viewer window so that it can be checked without one.
#include <QString>
#include <vector>

struct HelpTopic {
    int Number = 0;
    QString Title;
    QString Html; // the section's content, title included
};

class HelpFile {
public:
    // Reads the file at path; on failure keeps no topics and ErrorText() says why.
    bool Load(const QString& path);
    // Reads a help document already in memory; path only names it in messages.
    bool Read(const QString& document, const QString& path);

    bool IsLoaded() const { return !m_topics.empty(); }
    const QString& Path() const { return m_path; }
    const QString& ErrorText() const { return m_error; }
    // The file's own style sheet (the text of its <style> element), for the viewer.
    const QString& StyleSheet() const { return m_styleSheet; }
    // Topics in the order of the file.
    const std::vector<HelpTopic>& Topics() const { return m_topics; }
    // The topic of that number, or none.
    const HelpTopic* Find(int number) const;

    // The message for a topic number that the file does not hold.
    QString UnknownTopicText(int number) const;

private:
    bool Fail(const QString& detail);

    QString m_path;
    QString m_error;
    QString m_styleSheet;
    std::vector<HelpTopic> m_topics;
};
