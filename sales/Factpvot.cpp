// TfFactpvot: the work-order valuation proposal. Each calculation empties the proposal and
// writes its rows again, numbered 1, 2, 3 … in this order: the order's own row, the materials
// (heading and one row per article), the labour and expenses, the external works (heading and
// one row per receipt line). A valued order (its own row priced) leaves the other rows without
// cost and prices. Margin, sale price and amount follow each other through the handlers.
#include "sales/Factpvot.h"
#include "ui_Factpvot.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "production/ProduccionSQL.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QApplication>
#include <QColor>
#include <QStringList>

namespace {

// Columns that are locked between calculations and tinted in the grid. Margin, sale price and the
// three discounts are absent, so they are the ones left open to the user. Linea is locked too,
// though it has no grid column.
const char *const kColumnasFijas[] = {"Linea", "CodigoArticulo", "Descripcion", "DescripcionAmpliada", "Cantidad", "PrecioCoste", "Importe"};

// Builds the definition of the temporary table as text, one entry per line. The /C/ entries give
// position, name, type and size of a column; the last entry makes Linea the primary index, which
// keeps the rows in order and is what TemporalAfterPost searches by. Linea is a 16-bit integer, so
// row numbers end at 32767. A column renamed here must be renamed in the FieldByName calls, the
// grid list and kColumnasFijas.
QString ScriptTemporal()
{
    const char *lineas[] = {"/C/1/Linea/ftSmallint/0/*",          "/C/2/CodigoArticulo/ftString/30/", "/C/3/Descripcion/ftString/40/",
                            "/C/4/DescripcionAmpliada/ftMemo/0/", "/C/5/Cantidad/ftFloat/0/",         "/C/6/PrecioCoste/ftFloat/0/",
                            "/C/7/PorcentajeMargen/ftFloat/0/",   "/C/8/PrecioVenta/ftFloat/0/",      "/C/9/Dto1/ftFloat/0/",
                            "/C/10/Dto2/ftFloat/0/",              "/C/11/Dto3/ftFloat/0/",            "/C/12/Importe/ftFloat/0/",
                            "/I/1/<Primary>/Linea"};
    QString s = QStringLiteral("Tabla Temporal") + kCRLF;
    for (const char *l : lineas) s += QString::fromLatin1(l) + kCRLF;
    return s;
}

double Numero(const Variant &v) { return produccion::NumeroDe(v); }

// A percentage of the general parameters.
double MargenGeneral(const char *Campo)
{
    return ConvertirTextoEnReal(almacen::ParametroGeneral(Campo), QString());
}

// Reads one column of PARAFABR as trimmed text, so comparisons with values such as SI do not
// depend on padding. Campo becomes part of the statement as it stands and must be a column name.
QString ParametroFabricacion(const char *Campo)
{
    return almacen::PrimerValor(QStringLiteral("SELECT ") + QLatin1String(Campo) + QStringLiteral(" FROM PARAFABR")).trimmed();
}

} // namespace

// Wires the controls, then creates the temporary table as the last step, because CrearTemporal
// needs the grid and the data source. No proposal is calculated here: the order number,
// CodigoCliente, Fecha, CodigoMoneda and CambioMoneda are read by CalcularPropuesta and must be
// set before it runs.
TfFactpvot::TfFactpvot(QObject *Owner) : TForm(Owner, TFormStyle::fsNormal), ui(new Ui::TfFactpvot)
{
    ui->setupUi(this);
    EditNumeroOrden = ui->EditNumeroOrden;
    IncluirMateriales = ui->IncluirMateriales;
    IncluirManoObra = ui->IncluirManoObra;
    IncluirTrabajosExternos = ui->IncluirTrabajosExternos;
    UtilizarPrecioVenta = ui->UtilizarPrecioVenta;
    panSubtotal = ui->panSubtotal;
    pbAceptar = ui->pbAceptar;
    pbRechazar = ui->pbRechazar;
    DBGrid1 = ui->DBGrid1;
    SetBorderStyle(TFormBorderStyle::bsDialog);
    for (TCheckBox *c : {IncluirMateriales, IncluirManoObra, IncluirTrabajosExternos}) c->setChecked(true);
    UtilizarPrecioVenta->setChecked(false);

    Temporal = new TKRMTable(this);
    Temporal->setObjectName(QStringLiteral("Temporal"));
    Temporal->Loaded();
    DataSource1 = new TKRMDataSource(this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DataSource1->SetDataSet(Temporal);
    DataSource1->Loaded();

    for (TCheckBox *c : {IncluirMateriales, IncluirManoObra, IncluirTrabajosExternos, UtilizarPrecioVenta}) {
        c->OnClick = [this](QObject *) { CalcularPropuesta(); };
        // Qt emits clicked for user actions but not for setChecked, so changing a box from code
        // does not recalculate; CalcularPropuesta has to be called explicitly then.
        QObject::connect(c, &QCheckBox::clicked, this, [c](bool) {
            if (c->OnClick) c->OnClick(c);
        });
    }
    pbAceptar->OnClick = [this](QObject *) {
        // A row still being edited is posted first, so the last change is part of the accepted
        // proposal. If Post throws, the modal result is not set and the dialog is not accepted.
        if (Temporal->Active() && (Temporal->State() == TDataSetState::dsEdit || Temporal->State() == TDataSetState::dsInsert))
            Temporal->Post();
        SetModalResult(TModalResult::mrOk);
    };
    pbRechazar->OnClick = [this](QObject *) { SetModalResult(TModalResult::mrCancel); };
    DBGrid1->OnDblClick = [this](QObject *) {
        const TField *f = DBGrid1->SelectedField();
        if (f && f->FieldName() == QLatin1String("DescripcionAmpliada")) VerDescripcionAmpliada();
    };
    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };
    OnActivate = [this](QObject *) { update(); };
    // Closing hides the form instead of freeing it, so its rows can still be read after the dialog
    // ends.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caHide; };

    FijarTamanoDelDiseno();
    Create();
    if (fGENEINIC) {
        fGENEINIC->SetFormDimensionStd(this, QStringLiteral("Design"));
        fGENEINIC->ConfigurarForm(this);
    }
    CrearTemporal();
}

// Drops the temporary table with the form. AfterPost is detached before Close so that closing
// cannot start a new totalling, and exceptions are swallowed because one leaving a destructor
// would end the program.
TfFactpvot::~TfFactpvot()
{
    DBGrid1->OnDblClick = nullptr;
    try {
        Temporal->AfterPost = nullptr;
        Temporal->Close();
        // Only a table this form managed to create is deleted.
        if (m_temporalCreada) Temporal->DeleteTable();
    } catch (const std::exception &) {
    }
    delete ui;
}

// Creates and opens the table, then attaches the handlers and builds the grid. If creation is
// refused, m_temporalCreada stays false, the grid gets no data source and CalcularPropuesta
// returns at once.
void TfFactpvot::CrearTemporal()
{
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.CreacionTablaOK"));
    m_temporalCreada = fGENEINIC->CreacionTablaOK(Temporal, ScriptTemporal(), -1);
    if (!m_temporalCreada) return;
    if (!Temporal->Active()) Temporal->Open();
    // The handlers hang on the field objects, so they are attached once the table is open. These
    // two plus AfterPost keep margin, price, amount and subtotal in step, both for user edits and
    // for the rows written by CalcularPropuesta.
    Temporal->FieldByName(QStringLiteral("PorcentajeMargen"))->OnChange = [this](TField *f) { TemporalPorcentajeMargenChange(f); };
    Temporal->FieldByName(QStringLiteral("PrecioVenta"))->OnChange = [this](TField *f) { TemporalPrecioVentaChange(f); };
    Temporal->AfterPost = [this](TDataSet *) { TemporalAfterPost(); };
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->Columns().Clear();
    const struct
    {
        const char *campo, *titulo;
        int ancho;
    } columnas[] = {{"CodigoArticulo", "Artículo", 90}, {"Descripcion", "Descripción", 220}, {"DescripcionAmpliada", "...", 24},
                    {"Cantidad", "Cantidad", 60},       {"PrecioCoste", "P.Coste", 70},      {"PorcentajeMargen", "%Margen", 60},
                    {"PrecioVenta", "P.Venta", 70},     {"Dto1", "Dto1", 45},                {"Dto2", "Dto2", 45},
                    {"Dto3", "Dto3", 45},               {"Importe", "Importe", 80}};
    for (const auto &c : columnas) {
        TColumn *col = DBGrid1->Columns().Add();
        col->SetFieldName(QString::fromLatin1(c.campo));
        // Titles contain accented letters and are decoded as UTF-8; field names are plain ASCII,
        // so Latin-1 is enough for them.
        col->Title().SetCaption(QString::fromUtf8(c.titulo));
        col->SetWidth(c.ancho);
        for (const char *fija : kColumnasFijas)
            if (qstrcmp(fija, c.campo) == 0) col->SetColor(QColor(255, 255, 225));
    }
    AjustarAnchoColumnasDBGrid(DBGrid1, QStringLiteral("AjustarScrollBar"));
}

// Locks or unlocks the fixed columns. CalcularPropuesta unlocks them to write its rows and locks
// them again on both its normal and its error exit.
void TfFactpvot::SoloLectura(bool Activo)
{
    for (const char *c : kColumnasFijas)
        if (TField *f = Temporal->FindField(QString::fromLatin1(c))) f->SetReadOnly(Activo);
}

// Recomputes the amount of the current row from quantity, sale price and the three discounts, in
// the currency CodigoMoneda. The row must be in edit or insert state, and those fields must
// already hold their final values.
void TfFactpvot::Importe()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.CalculaImporteLinea"));
    const auto n = [this](const char *c) { return Temporal->FieldByName(QString::fromLatin1(c))->AsFloat(); };
    TField *importe = Temporal->FieldByName(QStringLiteral("Importe"));
    // Importe is locked while the user edits but open during a calculation, so the previous state
    // is remembered and put back rather than simply set to locked.
    const bool lectura = importe->ReadOnly();
    importe->SetReadOnly(false);
    importe->SetAsFloat(MDAlmacen->CalculaImporteLinea(n("Cantidad"), n("PrecioVenta"), n("Dto1"), n("Dto2"), n("Dto3"), CodigoMoneda));
    importe->SetReadOnly(lectura);
}

// Derives the sale price from the margin: cost 50 with margin 20 gives (20 / 100 + 1) * 50 = 60.
// Without a cost there is nothing to apply the margin to, and the price is left alone.
void TfFactpvot::TemporalPorcentajeMargenChange(TField *Sender)
{
    const double coste = Temporal->FieldByName(QStringLiteral("PrecioCoste"))->AsFloat();
    if (coste == 0 || CalculandoMargen) return;
    // Writing PrecioVenta fires TemporalPrecioVentaChange, which would write the margin back and
    // fire this handler again. The flag breaks that loop, and it is cleared on the error path too,
    // or later edits would stop updating each other.
    CalculandoMargen = true;
    try {
        Temporal->FieldByName(QStringLiteral("PrecioVenta"))->SetAsFloat((Sender->AsFloat() / 100 + 1) * coste);
        Importe();
    } catch (...) {
        CalculandoMargen = false;
        throw;
    }
    CalculandoMargen = false;
}

// The reverse of the margin handler: cost 50 and a price of 75 give (75 - 50) / 50 * 100 = 50
// percent. The cost test also prevents a division by zero.
void TfFactpvot::TemporalPrecioVentaChange(TField *Sender)
{
    const double coste = Temporal->FieldByName(QStringLiteral("PrecioCoste"))->AsFloat();
    if (!CalculandoMargen && coste != 0) {
        CalculandoMargen = true;
        try {
            Temporal->FieldByName(QStringLiteral("PorcentajeMargen"))->SetAsFloat((Sender->AsFloat() - coste) / coste * 100);
        } catch (...) {
            CalculandoMargen = false;
            throw;
        }
        CalculandoMargen = false;
    }
    // Outside the condition on purpose of the amount: it depends on the price even when the row
    // has no cost, as in the order's own row, or when the price came from the margin handler.
    Importe();
}

// Adds up Importe over all rows and shows it in the subtotal panel. It runs after each Post,
// including those made during a calculation, and CalcularPropuesta also calls it directly at its
// end.
void TfFactpvot::TemporalAfterPost()
{
    // The rows are few: added up in place, the current row kept.
    const int actual = Temporal->FieldByName(QStringLiteral("Linea"))->AsInteger();
    double total = 0;
    // The loop walks the same table the grid shows, so the controls are detached to keep the grid
    // from following it. Each exit must enable them again.
    Temporal->DisableControls();
    try {
        for (Temporal->First(); !Temporal->Eof(); Temporal->Next()) total += Temporal->FieldByName(QStringLiteral("Importe"))->AsFloat();
        // Linea is the primary key, so its value is enough to return to the row that was current
        // before the loop.
        Temporal->FindKey({Variant(actual)});
    } catch (...) {
        Temporal->EnableControls();
        throw;
    }
    Temporal->EnableControls();
    panSubtotal->SetCaption(FormatFloat(PlantillasNumericas[0], total));
}

void TfFactpvot::VerDescripcionAmpliada()
{
    if (!Temporal->Active() || Temporal->IsEmpty()) return;
    VisualizarCampoTexto(Temporal,
                         QStringLiteral("Artículo ") + Temporal->FieldByName(QStringLiteral("CodigoArticulo"))->AsString()
                             + QStringLiteral(" - Descripción Ampliada"),
                         QStringLiteral("DescripcionAmpliada"));
}

// Rebuilds the whole proposal from the order number and the check boxes. Rows are written through
// the same field handlers as user edits, so the order of assignments matters: quantity and cost go
// in before the margin or price that triggers the amount. Changes the user made to earlier rows
// are lost.
void TfFactpvot::CalcularPropuesta()
{
    if (!m_temporalCreada || !Temporal->Active()) return;
    // Checked before the cursor and the column locks are touched, so this exception leaves nothing
    // to undo.
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PrecioMedioFecha"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SoloLectura(false);
    // Converting to a number and back means only digits, with a possible sign, reach the SQL text.
    // Text that is not a number becomes 0.
    const QString orden = QString::number(EditNumeroOrden->Text().trimmed().toInt());
    int n = 0;
    bool valorada = false;
    const auto campo = [this](const char *c) { return Temporal->FieldByName(QString::fromLatin1(c)); };
    // Appends one row numbered next; Rellenar fills it. A refused row rolls back with its reason.
    const auto agregar = [&](const std::function<void()> &Rellenar, bool Avisar) {
        try {
            Temporal->Append();
            // The key is set before Rellenar runs. If filling or posting fails, the number is
            // given back below and the next row takes it, so the numbering stays consecutive.
            campo("Linea")->SetAsInteger(++n);
            Rellenar();
            Temporal->Post();
        } catch (const std::exception &e) {
            if (Temporal->State() == TDataSetState::dsInsert) Temporal->Cancel();
            --n;
            if (Avisar) MensajeSegunSilencio(QStringLiteral("Imposible grabar el registro. Motivo: ") + QString::fromUtf8(e.what()));
            return false;
        }
        return true;
    };
    // A heading carries only a description; with no cost, price or amount it adds nothing to the
    // subtotal.
    const auto cabecera = [&](const QString &Texto) { agregar([&] { campo("Descripcion")->SetAsString(Texto); }, true); };
    // Writes a field with the flag raised, so the margin and price handlers do not derive one
    // value from the other.
    const auto sinCalculo = [&](const char *c, double v) {
        CalculandoMargen = true;
        campo(c)->SetAsFloat(v);
        CalculandoMargen = false;
    };
    try {
        // 1. Empty.
        Temporal->First();
        while (!Temporal->IsEmpty()) Temporal->Delete();

        // 2. The order's own row.
        if (const auto o = produccion::Consulta(QStringLiteral("SELECT CodigoArticulo, Descripcion, DescripcionAmpliada, Cantidad, "
                                                               "PrecioVenta FROM ORDENF WHERE NumeroOrden = ")
                                                + orden);
            o && !o->Eof()) {
            // This row has a sale price but no cost, so the price handler computes only the amount
            // and the margin is written as 0.
            const double precio = Numero(o->Fields().at(4)->Value());
            agregar(
                [&] {
                    campo("CodigoArticulo")->SetAsString(o->Fields().at(0)->AsString());
                    campo("Descripcion")->SetAsString(o->Fields().at(1)->AsString());
                    campo("DescripcionAmpliada")->SetAsString(QStringLiteral("OT:") + orden + kCRLF + o->Fields().at(2)->AsString());
                    campo("Cantidad")->SetAsFloat(Numero(o->Fields().at(3)->Value()));
                    campo("PrecioVenta")->SetAsFloat(precio);
                    sinCalculo("PorcentajeMargen", 0);
                    Importe();
                },
                false);
            // With a priced order, the later sections write only texts and quantities. Otherwise
            // the subtotal would count the order's price and its components as well.
            valorada = precio != 0;
        }

        // 3. Materials.
        if (IncluirMateriales->isChecked()) {
            // Lines with the same article and description are merged: quantities 3 and 2 become
            // one row of 5. The same article under another description keeps its own row.
            const auto m = produccion::Consulta(QStringLiteral("SELECT CodigoArticulo, Descripcion, SUM(Cantidad) FROM PARTMATF WHERE "
                                                               "NumeroOrden = ")
                                                + orden + QStringLiteral(" GROUP BY CodigoArticulo, Descripcion"));
            if (m && !m->Eof()) {
                cabecera(QStringLiteral("-Lista de Materiales de la Orden Nº ") + orden + QStringLiteral(": "));
                for (; !m->Eof(); m->Next()) {
                    const QString articulo = m->Fields().at(0)->AsString();
                    const double cantidad = Numero(m->Fields().at(2)->Value());
                    agregar(
                        [&] {
                            campo("Descripcion")->SetAsString(m->Fields().at(1)->AsString());
                            if (!articulo.isEmpty()) campo("DescripcionAmpliada")->SetAsString(QStringLiteral("C.Artículo: ") + articulo);
                            campo("Cantidad")->SetAsFloat(cantidad);
                            if (valorada) return;
                            const double coste = MDAlmacen->PrecioMedioFecha(articulo, Date());
                            campo("PrecioCoste")->SetAsFloat(coste);
                            // With a cost and the sale price option off, setting the margin is
                            // enough: its handler fills price and amount. With the option on, or
                            // with no cost, the price comes from the customer's conditions
                            // instead.
                            if (!UtilizarPrecioVenta->isChecked() && coste != 0) {
                                campo("PorcentajeMargen")->SetAsFloat(MargenGeneral("MargenBeneficioMaterial"));
                                return;
                            }
                            const Variant rango = MDAlmacen->MirarEspecificacionRangoCliente(CodigoCliente, articulo, Fecha, cantidad, CambioMoneda);
                            // The result is used as price at index 0 and discounts at 1 to 3.
                            // Anything shorter leaves the row with its cost but no sale price.
                            if (!rango.isArray() || rango.count() < 4) return;
                            campo("Dto1")->SetAsFloat(Numero(rango[1]));
                            campo("Dto2")->SetAsFloat(Numero(rango[2]));
                            campo("Dto3")->SetAsFloat(Numero(rango[3]));
                            // Written after the discounts because its handler computes the amount
                            // from them, and the margin too when there is a cost.
                            campo("PrecioVenta")->SetAsFloat(Numero(rango[0]));
                        },
                        true);
                }
            }
        }

        // 4. Labour and expenses. Reports totalling no time give an hourly cost of 0.
        if (IncluirManoObra->isChecked()) {
            // The hourly cost is total amount over total hours, not a mean of rates: 2 hours for
            // 60 and 6 hours for 120 give 180 / 8 = 22.5. Being an aggregate without GROUP BY, the
            // query returns a row even when the order has no reports, with null sums.
            const auto l = produccion::Consulta(QStringLiteral("SELECT SUM(P.Tiempo), CASE WHEN ISNULL(SUM(P.Tiempo), 0) = 0 THEN 0 ELSE "
                                                               "SUM(P.Importe) / SUM(P.Tiempo) END, SUM(P.ImporteGastos) + "
                                                               "SUM(P.Kilometros * O.PrecioKilometro) FROM PARTEF P INNER JOIN ORDENF O ON "
                                                               "O.NumeroOrden = P.NumeroOrden WHERE P.NumeroOrden = ")
                                                + orden);
            const bool fila = l && !l->Eof();
            const double horas = fila ? Numero(l->Fields().at(0)->Value()) : 0;
            const double media = fila ? Numero(l->Fields().at(1)->Value()) : 0;
            // Null is told apart from 0: an order without reports gets no expenses row, while
            // expenses that add up to 0 still count as present.
            const bool hayGastos = fila && !l->Fields().at(2)->IsNull();
            const double gastos = hayGastos ? Numero(l->Fields().at(2)->Value()) : 0;
            const double margen = MargenGeneral("MargenBeneficioManoObra");
            agregar(
                [&] {
                    campo("Descripcion")->SetAsString(QStringLiteral("-Mano de Obra de la Orden Nº ") + orden);
                    campo("Cantidad")->SetAsFloat(horas);
                    if (valorada) return;
                    // Depending on the parameter, the cost is the fixed hourly price of PARAFABR
                    // or the average worked out by the query. It must precede the margin, whose
                    // handler does nothing while the cost is 0.
                    campo("PrecioCoste")->SetAsFloat(ParametroFabricacion("TarifaPTrabajoEnAlbaran") == QLatin1String("Por Defecto")
                                                         ? ConvertirTextoEnReal(ParametroFabricacion("PrecioHoraMO"), QString())
                                                         : media);
                    campo("PorcentajeMargen")->SetAsFloat(margen);
                },
                true);
            if (!valorada && ParametroFabricacion("IncluirGastosEnCostes") == QLatin1String("SI") && hayGastos)
                agregar(
                    [&] {
                        campo("Descripcion")->SetAsString(QStringLiteral("-Gastos de la Orden Nº ") + orden);
                        // Expenses are a single lump sum, so quantity 1 makes the unit cost equal
                        // to the total. They take the labour margin.
                        campo("Cantidad")->SetAsFloat(1);
                        campo("PrecioCoste")->SetAsFloat(gastos);
                        campo("PorcentajeMargen")->SetAsFloat(margen);
                    },
                    true);
        }

        // 5. External works: the receipts of the order's external units.
        if (IncluirTrabajosExternos->isChecked()) {
            // The slash before the wildcard ends the order number: for order 12 the pattern
            // UE:12/% matches UE:12/1 but not UE:123/1.
            const auto e = produccion::Consulta(QStringLiteral("SELECT Descripcion, DescripcionAmpliada, Cantidad, Importe FROM LENTRADA "
                                                               "WHERE Destino LIKE ")
                                                + almacen::Literal(QStringLiteral("UE:") + orden + QStringLiteral("/%")));
            if (e && !e->Eof()) {
                cabecera(QStringLiteral("-Lista de Trabajos de la Orden Nº ") + orden + QStringLiteral(": "));
                const double margen = MargenGeneral("MargenBeneficioExternos");
                for (; !e->Eof(); e->Next()) {
                    const bool escrita = agregar(
                        [&] {
                            const double cantidad = Numero(e->Fields().at(2)->Value());
                            campo("Descripcion")->SetAsString(e->Fields().at(0)->AsString());
                            campo("DescripcionAmpliada")->SetAsString(e->Fields().at(1)->AsString());
                            campo("Cantidad")->SetAsFloat(cantidad);
                            // A receipt without quantity keeps its texts but gets no cost, since
                            // the unit cost below divides by it.
                            if (valorada || cantidad == 0) return;
                            // The receipt holds the line total, so 120 for 4 units gives a unit
                            // cost of 30; a margin of 25 then makes the price 37.5.
                            campo("PrecioCoste")->SetAsFloat(Numero(e->Fields().at(3)->Value()) / cantidad);
                            campo("PorcentajeMargen")->SetAsFloat(margen);
                        },
                        false);
                    // Here a refused row ends the section without a message, whereas a refused
                    // material row is reported and the loop goes on.
                    if (!escrita) break;
                }
            }
        }
    } catch (...) {
        // Reached by errors outside the row writer, such as a failing query. Flag, locks and
        // cursor are put back before the exception goes on to the caller.
        CalculandoMargen = false;
        SoloLectura(true);
        QApplication::restoreOverrideCursor();
        throw;
    }
    SoloLectura(true);
    Temporal->First();
    // Called directly because deleting rows does not fire AfterPost: if no row was written, the
    // subtotal would still show the previous proposal.
    TemporalAfterPost();
    QApplication::restoreOverrideCursor();
}
