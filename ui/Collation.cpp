/*
 * Compares names with one collator, built from the system locale on the first call and kept, so a
 * later change of that locale has no effect.
 */
#include "Collation.h"

#include <QCollator>
#include <QLocale>

QCollator NameCollator(const QLocale& locale) {
    const bool hasNoOrder = locale.language() == QLocale::C;
    QCollator collator(hasNoOrder ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    collator.setNumericMode(false);
    return collator;
}

int CompareNames(const QString& a, const QString& b) {
    static const QCollator collator = NameCollator(QLocale::system());
    return collator.compare(a, b);
}
