#pragma once
// TfGENEWCRM: the CRM web page of a recipient. The page is a page of the suite's web CRM
// service, so it opens in the user's own browser: on showing, the form completes the address
// ("http://" when it has no scheme), appends "&filtro=" and the recipient code scrambled in
// hexadecimal when there is a code, and hands it to the browser; "Refrescar" hands it again.
// WebBrowser1 shows the address that was opened. An empty address is refused with a warning.
#include "platform/ui/Form.h"

class TLabel;
class TPanel;
class TSpeedButton;
namespace Ui {
class TfGENEWCRM;
}

class TfGENEWCRM : public TForm
{
    Q_OBJECT
public:
    explicit TfGENEWCRM(QObject *Owner = nullptr);
    ~TfGENEWCRM() override;

    TPanel *Panel1 = nullptr;
    TSpeedButton *pbRefrescar = nullptr;
    TLabel *WebBrowser1 = nullptr;

    // The page's address, completed when the form is shown, and the recipient code, replaced by
    // its scrambled form then.
    QString UrlWeb;
    QString Filtro;
    bool EsRefrescarPagina = false;

    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void FormShow(QObject *Sender);
    Q_INVOKABLE void pbRefrescarClick(QObject *Sender);
    void FormKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QObject *Sender, QChar &Key);

private:
    // Hands UrlWeb to the user's browser.
    void Navegar();

    Ui::TfGENEWCRM *ui;
};
