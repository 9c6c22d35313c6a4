#pragma once
// TQRGroup: a group header band. While its expression keeps the same value from record to
// record the records belong to one group; when it changes, the footer band of the group that
// ends prints, then this header for the group that begins. Groups nest in the order they are
// placed on the report: the first placed is the outermost.
#include "platform/report/QRBands.h"

class TQRGroup : public TQRCustomBand
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
public:
    explicit TQRGroup(QObject *Owner = nullptr);
    QString Expression() const { return m_expression; }
    void SetExpression(const QString &Expresion) { m_expression = Expresion; }
    TQRCustomBand *FooterBand() const { return m_footerBand.data(); }
    void SetFooterBand(TQRCustomBand *Banda) { m_footerBand = Banda; }

private:
    QString m_expression;
    QPointer<TQRCustomBand> m_footerBand;
};
