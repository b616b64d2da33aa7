// The amount formatter of the receipt display: an amount text and its currency as the small
// HTML fragment the panel shows (the integer part in large type, the decimals and the sign in
// small type). Every piece taken from the receipt is escaped, so a receipt cannot add markup.
#pragma once

#include <QString>

QString formatAmount(const QString &amount, const QString &currency);
