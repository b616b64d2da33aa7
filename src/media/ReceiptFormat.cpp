#include "ReceiptFormat.h"

#include <QStringList>

QString formatAmount(const QString &amount, const QString &currency)
{
    QString integerPart;
    QString decimals;
    if (amount.contains(QLatin1Char(',')) || amount.contains(QLatin1Char('.'))) {
        const QStringList pieces
            = amount.split(amount.contains(QLatin1Char(',')) ? QLatin1Char(',') : QLatin1Char('.'));
        if (pieces.size() == 2) {
            integerPart = pieces.at(0);
            decimals = pieces.at(1);
        }
    } else {
        integerPart = amount;
        decimals = QStringLiteral("00");
    }
    const QString sign
        = currency == QLatin1String("EUR") || currency.isEmpty() ? QStringLiteral("€") : currency;
    return QStringLiteral("<html><div style='font-size: 25px;'>") + integerPart.toHtmlEscaped()
        + QStringLiteral("</div><span style='font-size: 15px;'>,") + decimals.toHtmlEscaped()
        + QStringLiteral(" ") + sign.toHtmlEscaped() + QStringLiteral("</div></html>");
}
