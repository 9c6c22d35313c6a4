// TfFACTMONE: the grid of the currencies master and the defaults of a new currency.
#include "genew/dialogos/Factmone.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Panel.h"

#include <QVBoxLayout>

// Builds the currencies grid and starts the master template on it. The constructor creates the
// columns first, sets the template's switches next, and then calls IniciarMaestro with the title
// and the MONEDA table. Binding the columns and formatting "Cambio" come after that call because
// both work on the fields of Table1. ValoresIniciales supplies the starting value of a new row by
// writing to the field, not to the grid.
TfFACTMONE::TfFACTMONE(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Rejilla)
{
    setObjectName(QStringLiteral("fFACTMONE"));
    DBGrid1 = new TKRMDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const TColumnaMaestro columnas[] = {
        {"Codigo", "Código", 50},  {"Descripcion", "Descripción", 220}, {"Abreviatura", "Abrev", 50},
        {"Cambio", "Cambio", 80},  {"Redondeo", "Redondeo", 60},        {"Decimales", "Decimales", 60},
        {"AbreviaturaInternacional", "Internacional", 80}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    // The indexes are positions in the array above, counted from 0: 4 is "Redondeo" and 5 is
    // "Decimales". Inserting or moving a column there means changing these numbers too.
    DBGrid1->Columns()[4]->SetPickList({QStringLiteral("SI"), QStringLiteral("NO")});
    DBGrid1->Columns()[5]->SetPickList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(PanelControl);

    CodigoPorContador = true;
    ClaveBuscadaYReiniciada = true;
    CamposValidados = QStringList{QStringLiteral("Redondeo")};
    AvisoValorIncorrecto = false;
    IniciarMaestro(QStringLiteral("Maestro de Monedas"), QStringLiteral("MONEDA"));
    DBGrid1->Columns().BindFields(Table1);
    // The cast gives null when the field is missing or is not numeric, and the format is then
    // skipped.
    if (auto *cambio = dynamic_cast<TNumericField *>(Table1->FindField(QStringLiteral("Cambio"))))
        cambio->SetDisplayFormat(QStringLiteral("#,###.##"));
    DimensionarVentana(720, 360);
}

void TfFACTMONE::ValoresIniciales()
{
    Table1->FieldByName(QStringLiteral("Redondeo"))->SetAsString(QStringLiteral("SI"));
}
