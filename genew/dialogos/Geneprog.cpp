#include "genew/dialogos/Geneprog.h"

#include "ui_Geneprog.h"

#include <QLabel>

TfGENEPROG::TfGENEPROG(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), ui(new Ui::TfGENEPROG)
{
    ui->setupUi(this);
    EditProgreso = ui->EditProgreso;
}

TfGENEPROG::~TfGENEPROG()
{
    delete ui;
}

void TfGENEPROG::EditProgresoChange()
{
    adjustSize();
}
