#pragma once
// TStatusBar: a status bar of plain text, either one simple text across the bar (SimplePanel)
// or a row of text panels, each with its own width. Panels are drawn by the bar itself.
#include <QLabel>
#include <QList>
#include <QStatusBar>
#include <QString>

class TStatusBar;

class TStatusPanel
{
public:
    QString Text() const;
    void SetText(const QString &Text);
    int Width() const;
    void SetWidth(int Width);

private:
    friend class TStatusBar;
    explicit TStatusPanel(QLabel *Etiqueta) : m_etiqueta(Etiqueta) {}
    QLabel *m_etiqueta;
};

class TStatusBar : public QStatusBar
{
    Q_OBJECT
    Q_PROPERTY(bool SimplePanel READ SimplePanel WRITE SetSimplePanel)
    Q_PROPERTY(QString SimpleText READ SimpleText WRITE SetSimpleText)
public:
    explicit TStatusBar(QWidget *parent = nullptr);
    ~TStatusBar() override;

    bool SimplePanel() const { return m_simple; }
    void SetSimplePanel(bool On);
    QString SimpleText() const;
    void SetSimpleText(const QString &Text);

    // The panels, left to right.
    int PanelCount() const { return int(m_paneles.size()); }
    TStatusPanel &Panel(int Index) { return m_paneles[Index]; }
    const TStatusPanel &Panel(int Index) const { return m_paneles[Index]; }
    TStatusPanel &AddPanel();
    void ClearPanels();

protected:
    // Among controls placed by hand the bar lies along the bottom of its parent, whatever its
    // parent's size, as a window's status bar does.
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    bool m_simple = false;
    QLabel *m_textoSimple;
    QList<TStatusPanel> m_paneles;
};
