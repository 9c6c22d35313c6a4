#pragma once
// The text elements of a report: TQRLabel (a fixed caption), TQRDBText (a field of a data
// set), TQRMemo (lines of text), TQRExpr (the value of an expression) and TQRSysData (a value
// of the report run: date, time, page number …). All of them share alignment, automatic
// sizing and word wrapping.
#include "platform/report/QRPrintable.h"

#include <QStringList>

#include <functional>

class TDataSet;

class TQRCustomLabel : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
public:
    explicit TQRCustomLabel(QObject *Owner = nullptr);

    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment Alineacion) { m_alignment = Alineacion; }
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool On) { m_autoSize = On; }
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool On) { m_wordWrap = On; }
    // Grows in height to hold its text (word-wrapped at its width when WordWrap is on); the
    // band grows with it.
    bool AutoStretch() const { return m_autoStretch; }
    void SetAutoStretch(bool On) { m_autoStretch = On; }

    // Runs before the element prints, with the text it is about to print; it may change it.
    std::function<void(QObject *Sender, QString &Value)> OnPrint;

private:
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    bool m_autoStretch = false;
};

class TQRLabel : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TQRLabel(QObject *Owner = nullptr);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Caption) { m_caption = Caption; }

private:
    QString m_caption;
};

class TQRDBText : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
public:
    explicit TQRDBText(QObject *Owner = nullptr);
    TDataSet *DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet *Datos) { m_dataSet = Datos; }
    QString DataField() const { return m_dataField; }
    void SetDataField(const QString &Campo) { m_dataField = Campo; }

private:
    TDataSet *m_dataSet = nullptr;
    QString m_dataField;
};

class TQRMemo : public TQRCustomLabel
{
    Q_OBJECT
public:
    explicit TQRMemo(QObject *Owner = nullptr);
    QStringList &Lines() { return m_lines; }
    const QStringList &Lines() const { return m_lines; }
    // The lines as one text, each line followed by CR LF; set, the text is cut into lines at
    // CR LF, CR or LF (a final break makes no empty line).
    QString Text() const;
    void SetText(const QString &Texto);

private:
    QStringList m_lines;
};

class TQRExpr : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(QString Mask READ Mask WRITE SetMask)
    Q_PROPERTY(bool ResetAfterPrint READ ResetAfterPrint WRITE SetResetAfterPrint)
public:
    explicit TQRExpr(QObject *Owner = nullptr);
    QString Expression() const { return m_expression; }
    void SetExpression(const QString &Expresion) { m_expression = Expresion; }
    // The FormatFloat mask of a numeric value; empty: the value as it comes.
    QString Mask() const { return m_mask; }
    void SetMask(const QString &Mascara) { m_mask = Mascara; }
    // The piece whose records the "Sum(" of the expression adds (the report or a sub-detail
    // band); none: the report.
    QObject *Master() const { return m_master.data(); }
    void SetMaster(QObject *Maestro) { m_master = Maestro; }
    // The sums start again after each print of the element.
    bool ResetAfterPrint() const { return m_resetAfterPrint; }
    void SetResetAfterPrint(bool On) { m_resetAfterPrint = On; }

private:
    QString m_expression;
    QString m_mask;
    QPointer<QObject> m_master;
    bool m_resetAfterPrint = false;
};

enum class TQRSysDataType { qrsTime, qrsDate, qrsDateTime, qrsPageNumber, qrsReportTitle,
                            qrsDetailCount, qrsDetailNo };

class TQRSysData : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
public:
    explicit TQRSysData(QObject *Owner = nullptr);
    TQRSysDataType Data() const { return m_data; }
    void SetData(TQRSysDataType Dato) { m_data = Dato; }
    // The text printed before the value.
    QString Text() const { return m_text; }
    void SetText(const QString &Texto) { m_text = Texto; }

private:
    TQRSysDataType m_data = TQRSysDataType::qrsTime;
    QString m_text;
};
