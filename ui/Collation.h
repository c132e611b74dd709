#pragma once
// The order of names in the program's lists: the user's linguistic order, letters before letter
// case ("Alpha", "beta", "Gamma"). Under the C or POSIX locale, which has no linguistic order of its
// own, a neutral one is used, so the order does not depend on how the machine was set up.
// Depends on QtCore only.
#include <QString>

class QCollator;
class QLocale;

// The collator for names under the given locale.
QCollator NameCollator(const QLocale& locale);

// Negative, zero or positive as a sorts before, with or after b in the user's order.
int CompareNames(const QString& a, const QString& b);
