/*
 * Sets up the text elements of a report and converts a memo between its list of lines and a single
 * text.
 */
#include "platform/report/QRLabels.h"

#include <QRegularExpression>

TQRCustomLabel::TQRCustomLabel(QObject *Owner) : TQRPrintable(Owner) {}

TQRLabel::TQRLabel(QObject *Owner) : TQRCustomLabel(Owner) {}

TQRDBText::TQRDBText(QObject *Owner) : TQRCustomLabel(Owner) {}

TQRMemo::TQRMemo(QObject *Owner) : TQRCustomLabel(Owner)
{
    SetAutoSize(false);
    SetWordWrap(true);
}

QString TQRMemo::Text() const
{
    QString texto;
    for (const QString &linea : m_lines) texto += linea + QStringLiteral("\r\n");
    return texto;
}

void TQRMemo::SetText(const QString &Texto)
{
    // CR LF comes first in the pattern so that the pair cuts once, not twice.
    static const QRegularExpression kFinLinea(QStringLiteral("\r\n|\r|\n"));
    m_lines = Texto.split(kFinLinea);
    // A text of two lines that ends in a break splits into three pieces, the last one empty and
    // dropped here; an empty text leaves no lines.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty()) m_lines.removeLast();
}

TQRExpr::TQRExpr(QObject *Owner) : TQRCustomLabel(Owner) {}

TQRSysData::TQRSysData(QObject *Owner) : TQRCustomLabel(Owner) {}
