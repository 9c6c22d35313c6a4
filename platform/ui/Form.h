#pragma once
// TForm: the base of every form. A form is a top-level window, a dialog or an MDI child of the
// main window's QMdiArea. It keeps the component conventions the forms rely on: a name
// (objectName), an owner (the Qt parent), a Tag, key preview (keys reach the form's OnKeyDown /
// OnKeyPress before the focused control), Loaded() after the components exist and before the
// creation handler, and freeing on close when the close action says so.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4,
                          mrIgnore = 5, mrYes = 6, mrNo = 7 };

class TForm : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool KeyPreview READ KeyPreview WRITE SetKeyPreview)
public:
    explicit TForm(QObject *Owner = nullptr, TFormStyle Style = TFormStyle::fsNormal);
    ~TForm() override;

    // Events; the kernel reads, replaces and chains them.
    std::function<void(QObject *Sender)> OnCreate;
    std::function<void(QObject *Sender)> OnShow;
    std::function<void(QObject *Sender)> OnActivate;
    std::function<void(QObject *Sender)> OnDeactivate;
    std::function<void(QObject *Sender)> OnResize;
    std::function<void(QObject *Sender)> OnDestroy;
    std::function<void(QObject *Sender, TCloseAction &Action)> OnClose;
    std::function<void(QObject *Sender, bool &CanClose)> OnCloseQuery;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyDown;
    std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)> OnKeyUp;
    std::function<void(QObject *Sender, QChar &Key)> OnKeyPress;
    std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)> OnMouseMove;

    // The owner given at creation (the Qt parent of a top-level form is kept apart from it).
    QObject *Owner() const { return m_owner; }

    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &Caption);
    bool KeyPreview() const { return m_keyPreview; }
    void SetKeyPreview(bool KeyPreview) { m_keyPreview = KeyPreview; }
    TFormStyle FormStyle() const { return m_style; }
    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle Style);
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult Result);

    // Runs Loaded() and then OnCreate; each form's constructor ends with it.
    void Create();
    virtual void Loaded() {}

    void Show();
    TModalResult ShowModal();
    // Asks OnCloseQuery, then OnClose; frees the form when the action is caFree (the default of
    // an MDI child), hides it otherwise.
    bool Close();
    // Frees the form once control returns to the event loop.
    void Release();

    // The MDI area forms of style fsMDIChild are placed in (the main window's).
    static void SetMDIArea(QMdiArea *Area);
    static QMdiArea *MDIArea();
    QMdiSubWindow *SubWindow() const { return m_subWindow; }

protected:
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    bool TratarTecla(QKeyEvent *e, bool Pulsada);
    bool TeclaYaVista() const;

    QPointer<QObject> m_owner;
    int m_tag = 0;
    bool m_keyPreview = false;
    bool m_closing = false;
    bool m_modal = false;
    TFormStyle m_style;
    TFormBorderStyle m_borderStyle = TFormBorderStyle::bsSizeable;
    TModalResult m_modalResult = TModalResult::mrNone;
    QMdiSubWindow *m_subWindow = nullptr;
};
