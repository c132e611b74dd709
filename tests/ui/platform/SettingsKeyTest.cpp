// SPDX-License-Identifier: GPL-3.0-or-later
// The settings key over QSettings: where the file lies, what it holds, and values that come back
// from the file exactly as they were written.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "platform/SettingsKey.h"

class SettingsKeyTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> folder_;

    void UseFolder(const QString& path) { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path); }

private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        UseFolder(folder_->path());
    }

    void aKeyExistsOnceAValueIsWritten() {
        TSettingsKey key(SettingsKeyPath);
        QCOMPARE(key.FileName(), folder_->filePath("Kestova! Mutual Funds.conf"));
        QVERIFY(!key.Exists());
        QCOMPARE(key.Read("LastFile"), std::string());
        QVERIFY(!key.Exists()); // reading does not create it
        key.Write("MRU2", "");
        QVERIFY(key.Exists());
        TSettingsKey other("SOFTWARE\\Another Program");
        QVERIFY(!other.Exists());
    }

    // The key path's parts are groups, so the file has one section per top key.
    void theFileKeepsTheKeyPathAsGroups() {
        {
            TSettingsKey key(SettingsKeyPath);
            key.Write("LastFile", "/home/user/Plan.prt");
        }
        QFile file(folder_->filePath("Kestova! Mutual Funds.conf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()).trimmed(),
                 QString("[SOFTWARE]\nKestova%21%20Mutual%20Funds\\LastFile=/home/user/Plan.prt"));
    }

    void valuesComeBackFromTheFile_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("comma") << "/home/user/a,b.prt";
        QTest::newRow("backslashes") << "C:\\Plans\\Plan.prt";
        QTest::newRow("blanks around") << "  /x/Plan.prt ";
        QTest::newRow("looks like a variant") << "@Variant(Plan.prt)";
        QTest::newRow("ini characters") << "/x/=;#[a]\"q\".prt";
        QTest::newRow("letters beyond ASCII") << "/home/Jürgen/Plän Σ.prt";
        QTest::newRow("line break") << "/x/a\nb.prt";
    }
    void valuesComeBackFromTheFile() {
        QFETCH(QString, value);
        {
            TSettingsKey key(SettingsKeyPath);
            key.Write("MRU1", value.toStdString());
        }
        // Another folder with a copy of the file: read from the disk, not from what QSettings holds.
        QTemporaryDir copy;
        QVERIFY(
            QFile::copy(folder_->filePath("Kestova! Mutual Funds.conf"), copy.filePath("Kestova! Mutual Funds.conf")));
        UseFolder(copy.path());
        TSettingsKey key(SettingsKeyPath);
        QVERIFY(key.Exists());
        QCOMPARE(QString::fromStdString(key.Read("MRU1")), value);
        QCOMPARE(key.Read("MRU3"), std::string());
    }
};

QTEST_GUILESS_MAIN(SettingsKeyTest)
#include "SettingsKeyTest.moc"
