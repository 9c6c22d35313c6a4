// TfOCLIMAUX: the offer's margin lines in the grid, their numbering, the expression builder,
// the recomputation of every line and the total margin.
#include "sales/OCLIMAUX.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Geneexpr.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiExpresiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/AlmamoduSQL.h"

#include "ui_OCLIMAUX.h"

#include <QVBoxLayout>

#include <cmath>

int MargenNumeroOferta = 0;
QString MargenCodigoMargen;
QString MargenDescripcion;
double MargenSubtotal = 0, MargenBaseImponible = 0, MargenImpuestos = 0, MargenTotalOferta = 0;

namespace {

const QString kFormatoImporte = QStringLiteral("#,##0.00;-#,##0.00;##");

// The grid column of a field; -1 when the grid has none.
int ColumnaDe(TKRMDBGrid *Rejilla, const QString &Campo)
{
    for (int i = 0; i < Rejilla->Columns().Count(); ++i)
        if (Rejilla->Columns()[i]->FieldName().compare(Campo, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace

TfOCLIMAUX::TfOCLIMAUX(QObject *Owner)
    : TFormularioMaestro(Owner, TDisposicion::Rejilla, TFormStyle::fsNormal), ui(new Ui::TfOCLIMAUX)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fOCLIMAUX"));
    EditNumeroOferta = ui->EditNumeroOferta;
    EditCodigoMargen = ui->EditCodigoMargen;
    EditDescripcionMargen = ui->EditDescripcionMargen;
    EditTotalMargenes = ui->EditTotalMargenes;
    pbActualizar = ui->pbActualizar;
    DBGrid1 = ui->DBGrid1;
    const TColumnaMaestro columnas[] = {{"NumeroDocumento", "Documento", 70}, {"Linea", "Línea", 40},
                                        {"Descripcion", "Descripción", 180}, {"Variable", "Variable", 80},
                                        {"Expresion", "Expresión", 240},     {"Resultado", "Resultado", 90}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    ui->LayoutPrincipal->addWidget(PanelControl);
    pbActualizar->OnClick = [this](QObject *s) { pbActualizarClick(s); };

    // The document and the line are the key; the line is numbered, the document is the offer.
    ColumnasClave = 2;
    TextoErrorModificacion = QStringLiteral("¡ No se puede grabar el registro porque está bloqueado por otro usuario o "
                                            "porque el dato introducido no es válido !");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    // The lines of a new company's offer are read by the form's own statements too.
    CrearTablasQueFaltan({"MARGNAUX"});
    FijarTamanoDelDiseno();
    IniciarMaestro(QStringLiteral("Márgenes de Oferta"), QStringLiteral("MARGNAUX"));
    DBGrid1->Columns().BindFields(Table1);
    if (auto *variable = dynamic_cast<TNumericField *>(Table1->FindField(QStringLiteral("Variable"))))
        variable->SetDisplayFormat(QStringLiteral("#,###.##;-#,###.##;##"));
    if (auto *resultado = dynamic_cast<TNumericField *>(Table1->FindField(QStringLiteral("Resultado"))))
        resultado->SetDisplayFormat(kFormatoImporte);

    EditNumeroOferta->setText(QString::number(MargenNumeroOferta));
    EditCodigoMargen->setText(MargenCodigoMargen);
    EditDescripcionMargen->setText(MargenDescripcion);
    Table1->SetOnFilterRecord([this](TDataSet *d, bool &a) { Table1FilterRecord(d, a); });
    Table1->SetFiltered(true);
    Table1->First();

    // The ellipsis of the expression column: a double click on it.
    const auto dobleClic = DBGrid1->OnDblClick;
    DBGrid1->OnDblClick = [this, dobleClic](QObject *s) {
        if (DBGrid1->SelectedIndex() == ColumnaDe(DBGrid1, QStringLiteral("Expresion")))
            DBGrid1EditButtonClick(s);
        else if (dobleClic)
            dobleClic(s);
    };
    DocumentacionElectronica1->OnClick = [this](QObject *s) { DocumentacionMargenesClick(s); };
    MostrarTotalMargenes();
}

TfOCLIMAUX::~TfOCLIMAUX()
{
    delete ui;
}

QString TfOCLIMAUX::DocumentoOferta()
{
    return QString::number(MargenNumeroOferta);
}

QStringList TfOCLIMAUX::NombresVariables()
{
    return {QStringLiteral("VARIABLE"), QStringLiteral("Subtotal"), QStringLiteral("BaseImponible"), QStringLiteral("Impuestos"),
            QStringLiteral("TotalOferta")};
}

QString TfOCLIMAUX::VariablesLinea(double Variable)
{
    const double valores[] = {Variable, MargenSubtotal, MargenBaseImponible, MargenImpuestos, MargenTotalOferta};
    const QStringList nombres = NombresVariables();
    QString texto;
    for (int i = 0; i < nombres.size(); ++i) texto += nombres[i] + u'=' + FloatToStr(valores[i]) + QStringLiteral("\r\n");
    return texto;
}

void TfOCLIMAUX::Table1FilterRecord(TDataSet *DataSet, bool &Accept)
{
    const TField *documento = DataSet->FindField(QStringLiteral("NumeroDocumento"));
    Accept = documento && documento->AsString().trimmed() == DocumentoOferta();
}

void TfOCLIMAUX::ValoresIniciales()
{
    Table1->FieldByName(QStringLiteral("NumeroDocumento"))->SetAsString(DocumentoOferta());
    if (ModuloDatos) Table1->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
}

void TfOCLIMAUX::DBGrid1EditButtonClick(QObject *)
{
    const QString expresion = GenerarExpresion(NombresVariables());
    if (expresion.isEmpty()) return;
    try {
        if (!EnEdicion(Table1->State())) Table1->Edit();
        Table1->FieldByName(QStringLiteral("Expresion"))->SetAsString(expresion);
    } catch (const std::exception &) {
        // The line stays as it was.
    }
}

void TfOCLIMAUX::pbActualizarClick(QObject *)
{
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Desea actualizar los márgenes ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    RecalcularMargenes();
    MostrarTotalMargenes();
}

void TfOCLIMAUX::RecalcularMargenes()
{
    // A pending line is not carried into the recomputation.
    if (EnEdicion(Table1->State())) Table1->Cancel();
    // Editing with a key column selected is refused by the template.
    const int seleccion = DBGrid1->SelectedIndex();
    DBGrid1->SetSelectedIndex(ColumnaDe(DBGrid1, QStringLiteral("Resultado")));
    Table1->DisableControls();
    try {
        for (Table1->First(); !Table1->Eof(); Table1->Next()) {
            double resultado = 0;
            try {
                resultado = EvaluarExpresion(Table1->FieldByName(QStringLiteral("Expresion"))->AsString(),
                                             VariablesLinea(Table1->FieldByName(QStringLiteral("Variable"))->AsFloat()));
            } catch (const std::exception &) {
                resultado = 0;
            }
            if (!std::isfinite(resultado)) resultado = 0;
            try {
                Table1->Edit();
                Table1->FieldByName(QStringLiteral("Resultado"))->SetAsFloat(resultado);
                Table1->Post();
            } catch (const std::exception &) {
                Table1->Cancel();
            }
        }
    } catch (...) {
        Table1->EnableControls();
        DBGrid1->SetSelectedIndex(seleccion);
        throw;
    }
    Table1->EnableControls();
    DBGrid1->SetSelectedIndex(seleccion);
}

void TfOCLIMAUX::MostrarTotalMargenes()
{
    const double total = almacen::PrimerNumero(QStringLiteral("SELECT SUM(Resultado) FROM MARGNAUX  WHERE NumeroDocumento = ")
                                               + almacen::Literal(DocumentoOferta()));
    EditTotalMargenes->setText(FormatFloat(kFormatoImporte, total));
}

void TfOCLIMAUX::DocumentacionMargenesClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("DocumentacionElectronica"));
    ModuloDatos->DocumentacionElectronica(Table1->TableName(), DocumentoOferta());
}
