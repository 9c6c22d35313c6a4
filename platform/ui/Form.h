#pragma once
// TForm: the base of every form. A form is a top-level window, a dialog or an MDI child of the
// main window's QMdiArea. It keeps the component conventions the forms rely on: a name
// (objectName), an owner (the Qt parent), a Tag, key preview (keys reach the form's OnKeyDown /
// OnKeyPress before the focused control), Loaded() after the components exist and before the
// creation handler, and freeing on close when the close action says so.
#include "platform/ui/SizeConstraints.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class TMainMenu;
class TMenuItem;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum class TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                       poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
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
    // A form of fixed size: inside the MDI area a window with a title, system menu, minimize and
    // close buttons only, sized to hold the form, and a single border, so that the kernel's
    // set-up (scaling, then the size fixed) keeps it whole. Called before that set-up.
    void FijarTamanoDelDiseno();
    TModalResult ModalResult() const { return m_modalResult; }
    void SetModalResult(TModalResult Result);

    // Bounds: an MDI child's are those of its window in the MDI area, a top-level form's those
    // of the form; the client size is the form's own area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int Left) { SetBounds(Left, Top(), Width(), Height()); }
    void SetTop(int Top) { SetBounds(Left(), Top, Width(), Height()); }
    void SetWidth(int Width) { SetBounds(Left(), Top(), Width, Height()); }
    void SetHeight(int Height) { SetBounds(Left(), Top(), Width(), Height); }
    void SetBounds(int Left, int Top, int Width, int Height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }
    TSizeConstraints Constraints() const;
    void SetConstraints(const TSizeConstraints &Constraints);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool On) { m_autoSize = On; }
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition Position) { m_position = Position; }

    // The form's main menu (its bar is placed at the top of the form; an MDI child's menu is
    // merged into the main window's while the child is active) and the item that lists the MDI
    // children.
    TMainMenu *Menu() const;
    void SetMenu(TMainMenu *Menu);
    TMenuItem *WindowMenu() const;
    void SetWindowMenu(TMenuItem *Item);
    // The control with the focus inside the form (or the one to focus when it shows).
    QWidget *ActiveControl() const;
    void SetActiveControl(QWidget *Control);

    // Scales the form by M / D: its client size, the bounds of the controls placed without a
    // layout (containers included), size constraints and fonts.
    void ScaleBy(int M, int D);

    // Runs Loaded() and then OnCreate; each form's constructor ends with it.
    void Create();
    virtual void Loaded() {}

    void Show();
    TModalResult ShowModal();
    // Called by ShowModal once the form is on screen, before the modal loop waits: unattended
    // runs and tests fill and answer modal forms through it (setting ModalResult ends the wait).
    static std::function<void(TForm &Form)> &AlMostrarModal();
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
    TPosition m_position = TPosition::poDesigned;
    bool m_autoSize = false;
    QPointer<QObject> m_menu;       // TMainMenu
    QPointer<QObject> m_windowMenu; // TMenuItem
    QPointer<QWidget> m_activeControl;
    TModalResult m_modalResult = TModalResult::mrNone;
    QMdiSubWindow *m_subWindow = nullptr;
};
