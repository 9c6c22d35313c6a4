#pragma once
// TDBNavigator: the row of buttons that moves through a data source's data set and edits it
// (first, prior, next, last, insert, delete, edit, post, cancel, refresh). Each button is
// enabled only when its action makes sense in the data set's state and position.
#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;
class TDataSource;
class TFieldDataLink;

enum class TNavigateBtn { nbFirst, nbPrior, nbNext, nbLast, nbInsert, nbDelete, nbEdit, nbPost,
                          nbCancel, nbRefresh };

class TDBNavigator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool ConfirmDelete READ ConfirmDelete WRITE SetConfirmDelete)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TDBNavigator(QWidget *parent = nullptr);
    ~TDBNavigator() override;

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *Source);
    bool ConfirmDelete() const { return m_confirmDelete; }
    void SetConfirmDelete(bool On) { m_confirmDelete = On; }
    // The buttons shown; all by default.
    void SetVisibleButton(TNavigateBtn Button, bool Visible);
    bool ButtonVisible(TNavigateBtn Button) const;
    bool ButtonEnabled(TNavigateBtn Button) const;
    QToolButton *Button(TNavigateBtn Button) const;
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }

    // Runs a button's action as a click does.
    void BtnClick(TNavigateBtn Button);

    // Before the action; raising cancels it.
    std::function<void(QObject *Sender, TNavigateBtn Button)> BeforeAction;
    // After the action.
    std::function<void(QObject *Sender, TNavigateBtn Button)> OnClick;
    // The confirmation asked before deleting when ConfirmDelete is set; true deletes. Unset,
    // the platform's question dialog asks.
    std::function<bool()> ConfirmarEliminacion;

private:
    void Actualizar();

    std::unique_ptr<TFieldDataLink> m_link;
    QList<QToolButton *> m_botones;
    bool m_confirmDelete = true;
    QString m_hint;
    int m_tag = 0;
};
