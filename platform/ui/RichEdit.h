#pragma once
// TRichEdit: a rich-edit control that reads RTF documents. Its text is the plain text of the
// document (RtfReader.h); Lines gives it as a text list. PageRect is the rectangle, in printer
// dots, that the document is laid out in when it is printed.
#include <QRect>
#include <QTextEdit>

class TStringList;

class TRichEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TRichEdit(QWidget *parent = nullptr);

    // Reads the file as an RTF document and shows its plain text. Raises EStringListError
    // ("Cannot open file …") when the file cannot be read; the control is then left as it was.
    void LoadFromFile(const QString &fileName);
    // The plain text as a text list, one item per line.
    TStringList Lines() const;

    QRect PageRect() const { return m_pageRect; }
    void SetPageRect(const QRect &rect) { m_pageRect = rect; }

private:
    QRect m_pageRect;
};
