#pragma once
// TfGENEPROG: the progress window. A caption and one text label, EditProgreso, that the
// window sizes itself to (EditProgresoChange). It stays on top of the program's windows and
// does not wait: the caller goes on working and updates the text.
#include <QWidget>

class QLabel;
namespace Ui {
class TfGENEPROG;
}

class TfGENEPROG : public QWidget
{
    Q_OBJECT
public:
    explicit TfGENEPROG(QWidget *parent = nullptr);
    ~TfGENEPROG() override;

    QLabel *EditProgreso = nullptr;
    // Lays the window out after its text changed.
    void EditProgresoChange();

private:
    Ui::TfGENEPROG *ui;
};
