// TListadoDocumento: the dialog's creation, its checks, the run and the gathering of the
// documents.
#include "supplier_offers/ListadoDocumento.h"

#include "supplier_offers/RellenoDocumento.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace {

// Text that is not a whole number, or does not fit an int, gives 0. The nine characters allowed in
// the edits stay within range, as 999999999 is below 2147483647.
int Entero(const QLineEdit *e)
{
    return e->text().trimmed().toInt();
}

// Text that is not a date gives 0, which as a lower limit admits any later date.
// ValidarDatosListado checks the texts before a run, so this default is a fallback.
TDateTime Fecha(const QLineEdit *e)
{
    return StrToDateDef(e->text().trimmed(), 0);
}

} // namespace

TListadoDocumento::TListadoDocumento(QObject *Owner, TDefinicion Definicion)
    : TForm(Owner, TFormStyle::fsMDIChild), m_definicion(std::move(Definicion))
{
}

// ImprimirDirectamente carries the choice to the form that LlamarPrograma creates: CrearFormulario
// reads it to print at once and FormClose clears it. It is therefore set before the call, and
// taken back when the user has no access, so that a form opened later does not print by itself.
void TListadoDocumento::AbrirDocumento(const QString &TituloPrograma, const QString &Clase, const QString &NombreForm,
                                       bool Directamente)
{
    ImprimirDirectamente = Directamente;
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma)) {
        ImprimirDirectamente = false;
        return;
    }
    ModuloDatos->LlamarPrograma(Clase, NombreForm, QStringLiteral("Create"));
}

// Needs the controls and the tables to exist already: it links the format chooser to Impreso and
// hangs the filter on Documento, so CrearTablas has to come first. It must also run before the
// form's creation event, because it is here that OnCreate is tied to CrearFormulario.
void TListadoDocumento::Preparar()
{
    FijarTamanoDelDiseno();
    SetPosition(TPosition::poMainFormCenter);
    DataSourceImpreso = new TKRMDataSource(this);
    DataSourceImpreso->setObjectName(QStringLiteral("DataSourceImpreso"));
    DataSourceImpreso->SetDataSet(Impreso);
    // The component is made in code, so Loaded() is called by hand once its properties are set;
    // CrearTablas does the same with the tables.
    DataSourceImpreso->Loaded();
    EditFormatoImpreso->SetListSource(DataSourceImpreso);
    EditFormatoImpreso->SetKeyField(QStringLiteral("Codigo"));
    EditFormatoImpreso->SetListField(QStringLiteral("Descripcion"));
    for (QLineEdit *e : {DesdeNumero, HastaNumero, DesdeProveedor, HastaProveedor}) e->setMaxLength(9);
    for (QLineEdit *e : {DesdeFechaDocumento, HastaFechaDocumento}) e->setMaxLength(10);
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    StatusBar1->SetSimplePanel(true);
    // This only installs the filter. It starts to act when GenerarDocumentos switches Filtered on.
    Documento->SetOnFilterRecord([this](TDataSet *d, bool &aceptar) { aceptar = DocumentoEnRangos(d); });

    SetKeyPreview(true);
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    // With the option on, Enter moves to the next control; the key is blanked so that the control
    // does not also receive it.
    OnKeyPress = [this](QObject *, QChar &k) {
        if (!IntroComoTabulador || k != QChar(u'\r')) return;
        k = QChar();
        focusNextChild();
    };
    OnActivate = [this](QObject *) { update(); };
    // While a run is on, closing is refused: the run processes events, so a click on the exit
    // button could otherwise destroy the form under its own loop.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { FormClose(a); };
    OnCreate = [this](QObject *) { CrearFormulario(); };
}

// The first two tables change with the kind of document, while supplier, form layout and article
// are the same for all. The tables are made here but not opened; that happens in CrearFormulario
// through AbrirTablasForm.
void TListadoDocumento::CrearTablas(const char *NombreDocumento, const char *TablaDocumento, const char *NombreLineas,
                                    const char *TablaLineas)
{
    const auto tabla = [this](const char *nombre, const char *tablaBD) {
        auto *t = new TKRMTable(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->SetTableName(QString::fromLatin1(tablaBD));
        t->Loaded();
        return t;
    };
    Documento = tabla(NombreDocumento, TablaDocumento);
    LDocumento = tabla(NombreLineas, TablaLineas);
    Proveedor = tabla("Proveedor", "PROVEEDR");
    Impreso = tabla("Impreso", "IMPRESO");
    Articulo = tabla("Articulo", "ARTICULO");
}

// Both numbers at 0 mean that no presets are waiting, and the edits keep their defaults. Otherwise
// the values go into the edits and the caller's two numbers are set back to 0, so a preset serves
// one opening: 15 and 20 fill the range once, and the next form finds 0 and 0.
bool TListadoDocumento::TomarPresets(int &Desde, int &Hasta, int ProveedorDesde, int ProveedorHasta,
                                     TDateTime FechaDesde, TDateTime FechaHasta)
{
    if (Desde == 0 && Hasta == 0) return false;
    DesdeNumero->setText(QString::number(Desde));
    HastaNumero->setText(QString::number(Hasta));
    DesdeProveedor->setText(QString::number(ProveedorDesde));
    HastaProveedor->setText(QString::number(ProveedorHasta));
    DesdeFechaDocumento->setText(DateToStr(FechaDesde));
    HastaFechaDocumento->setText(DateToStr(FechaHasta));
    Desde = 0;
    Hasta = 0;
    return true;
}

// The steps depend on their order: the tables are opened before the format is looked up, the
// default ranges are written before AplicarPresets so that presets replace them, and direct
// printing comes last, when the edits hold their final values.
void TListadoDocumento::CrearFormulario()
{
    // 1.
    // As tall as its contents down to the control panel, never lower than they need.
    if (PanelControl)
        setFixedHeight(qMax(PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height(),
                            minimumSizeHint().height()));
    // 2.
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // 3.
    try {
        if (Impreso->Active()) {
            Impreso->SetIndexName(TModuloDatos::IndexNameReal(Impreso, QStringLiteral("Clave2")));
            // The range limits the chooser to the formats of this type of document, and the first
            // of them is proposed. With no such format the key stays empty and ValidarDatosListado
            // refuses the run.
            Impreso->SetRange({TVarRec(m_definicion.TipoDocumento)}, {TVarRec(m_definicion.TipoDocumento)});
            Impreso->First();
            if (!Impreso->Eof()) EditFormatoImpreso->SetKeyValue(Impreso->FieldByName(QStringLiteral("Codigo"))->AsString());
        }
    } catch (const std::exception &) {
        // The chooser stays as it is.
    }
    // 4.
    const int anio = YearOf(Date()) % 100;
    DesdeNumero->setText(QStringLiteral("0"));
    HastaNumero->setText(QStringLiteral("999999999"));
    DesdeProveedor->setText(QStringLiteral("0"));
    HastaProveedor->setText(QStringLiteral("999999999"));
    DesdeFechaDocumento->setText(QStringLiteral("1/1/") + QString::number(anio));
    HastaFechaDocumento->setText(QStringLiteral("31/12/") + QString::number(anio));
    // 5.
    AplicarPresets();
    // 6.
    ImpresoraIncondicional.clear();
    Listando = false;
    // 7.
    if (ImprimirDirectamente) {
        VisualizacionPrevia->setChecked(false);
        pbListarClick(pbListar);
        Close();
    }
}

void TListadoDocumento::FormClose(TCloseAction &Action)
{
    ImprimirDirectamente = false;
    Action = TCloseAction::caFree;
}

void TListadoDocumento::pbSalirClick(QObject *)
{
    Close();
}

// A missing format is reported but the checks go on, so the user may also see a message about a
// range; the first bad number or date ends the method. NombresRangos must follow the order of the
// edits: positions 0 to 3 for the numbers, 4 and 5 for the dates.
bool TListadoDocumento::ValidarDatosListado()
{
    bool valido = true;
    if (EditFormatoImpreso->KeyValue().toString().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe definir el Formato del Impreso"));
        valido = false;
    }
    const QLineEdit *enteros[] = {DesdeNumero, HastaNumero, DesdeProveedor, HastaProveedor};
    for (int i = 0; i < 4; ++i)
        if (!ValidarEntero(enteros[i]->text(), QString::fromLatin1(m_definicion.NombresRangos.value(i)))) return false;
    const QLineEdit *fechas[] = {DesdeFechaDocumento, HastaFechaDocumento};
    for (int i = 0; i < 2; ++i)
        if (!ValidarFecha(fechas[i]->text(), QString::fromLatin1(m_definicion.NombresRangos.value(4 + i)))) return false;
    return valido;
}

// The filter covers supplier and date, both limits included; the document number is left to the
// range set in GenerarDocumentos. The limits are read from the edits again for each record tested.
// A record set lacking either column lets nothing through.
bool TListadoDocumento::DocumentoEnRangos(TDataSet *DataSet) const
{
    const TField *proveedor = DataSet->FindField(QStringLiteral("CodigoProveedor"));
    const TField *fecha = DataSet->FindField(QStringLiteral("Fecha"));
    if (!proveedor || !fecha) return false;
    const int codigo = proveedor->AsInteger();
    const TDateTime dia = fecha->AsDateTime();
    return Entero(DesdeProveedor) <= codigo && codigo <= Entero(HastaProveedor) && Fecha(DesdeFechaDocumento) <= dia
        && dia <= Fecha(HastaFechaDocumento);
}

bool TListadoDocumento::EsEjecucionPDF() const
{
    return ImpresoraIncondicional.left(3) == QLatin1String("PDF");
}

bool TListadoDocumento::PosicionarProveedor(int Codigo)
{
    return Proveedor->Active() && Proveedor->FindKey({Variant(Codigo)});
}

// Fills the current row of the engine's header table without appending or posting it, which is
// left to the caller. False means the supplier was not found: the columns written up to then keep
// their values, but telephone, fax, tax number and CodigoImpreso have not been set, so the caller
// must decide what to do with the row.
bool TListadoDocumento::EscribirCabeceraComun(const QStringList &ColumnasDireccion, const QString &ClaveFormato,
                                              const QString &Sufijo)
{
    using namespace relleno_documento;
    TKRMTable *t = m_motor->Temporal;
    const auto copiar = [this, t](const QString &c) { Copiar(t, c, Documento->FindField(c)); };
    copiar(m_definicion.CampoNumero);
    t->FieldByName(QStringLiteral("NumeroCopias"))->SetAsInteger(1);
    for (const QString &c : ColumnasDireccion) copiar(c);
    // The parts are read back from the row, each already cut to its column's size.
    QStringList partes;
    for (const char *c : {"Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais"})
        partes << t->FieldByName(QString::fromLatin1(c))->AsString();
    CopiarValor(t, QStringLiteral("Membrete"), Membrete(partes, SeparadorCRLF()));
    copiar(QStringLiteral("NuestraReferencia"));
    // The supplier's code is read from the temporary row, so it must have been written by now, for
    // instance as one of ColumnasDireccion. The call also positions Proveedor for the copies that
    // follow.
    if (!PosicionarProveedor(t->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger())) return false;
    for (const char *c : {"Telefono", "FAX", "CIF"})
        Copiar(t, QString::fromLatin1(c), Proveedor->FindField(QString::fromLatin1(c)));
    const TField *instrucciones = Proveedor->FindField(QStringLiteral("Instrucciones"));
    // The supplier's own instructions can name the format, under ClaveFormato or under the same
    // key with "EMail" added; whether the run goes to PDF is passed along with them. A table
    // without the Instrucciones column counts as empty instructions.
    CopiarValor(t, QStringLiteral("CodigoImpreso"),
                FormatoProveedor(instrucciones ? instrucciones->AsString() : QString(), ClaveFormato,
                                 ClaveFormato + QStringLiteral("EMail"), Sufijo, EsEjecucionPDF()));
    return true;
}

// Copies the lines of the current document, in order of line number, to the engine's lines table.
// EscribirLinea is called between Append and Post, so the derived listing can add its own columns
// to the row but must not post it or move either table.
void TListadoDocumento::RecorrerLineas(const QString &ConfiguracionDescripcion,
                                       const std::function<void()> &EscribirLinea)
{
    using namespace relleno_documento;
    const int numero = Documento->FieldByName(m_definicion.CampoNumero)->AsInteger();
    // The previous document's range is lifted before the index changes, since a range belongs to
    // the index it was set on; the new one then holds the lines of this number.
    LDocumento->CancelRange();
    LDocumento->SetIndexName(QString());
    LDocumento->SetIndexFieldNames(m_definicion.CampoNumero + QStringLiteral(";Linea"));
    LDocumento->SetRange({TVarRec(numero)}, {TVarRec(numero)});
    TKRMTable *l = m_motor->LTemporal;
    int contador = 0;
    for (LDocumento->First(); !LDocumento->Eof(); LDocumento->Next()) {
        l->Append();
        l->FieldByName(m_definicion.CampoNumero)->SetAsInteger(numero);
        l->FieldByName(QStringLiteral("Linea"))->SetAsInteger(++contador);
        l->FieldByName(QStringLiteral("LineaMemo"))->SetAsInteger(0);
        Copiar(l, QStringLiteral("LineaRegistro"), LDocumento->FieldByName(QStringLiteral("Linea")));
        const auto campo = [this](const char *c) { return LDocumento->FindField(QString::fromLatin1(c)); };
        const QString articulo = campo("CodigoArticulo")->AsString();
        CopiarValor(l, QStringLiteral("CodigoArticulo"), articulo);
        // The article's range is looked up only when the description's configuration mentions it,
        // which saves a search per line in the other cases.
        const bool conGama = ConfiguracionDescripcion.contains(QLatin1String("GamaControl"));
        CopiarValor(l, QStringLiteral("Descripcion"),
                    DescripcionCompuesta(ConfiguracionDescripcion, campo("Descripcion")->AsString(),
                                         campo("DescripcionAmpliada")->AsString(),
                                         conGama ? GamaArticulo(articulo) : QString()));
        for (const char *c : {"DescripcionAmpliada", "Cantidad", "Cantidad2", "FechaEntrega", "Estado", "Version"})
            Copiar(l, QString::fromLatin1(c), campo(c));
        CodigosAlternativos(l, Documento->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), articulo);
        EscribirLinea();
        l->Post();
    }
}

// Listando guards against a second run, because the events processed during a run can deliver
// another click. Errors of the run are caught inside, so the closing steps are reached: were
// Listando to stay true, the form could neither list again nor close.
void TListadoDocumento::pbListarClick(QObject *)
{
    // 1.
    if (Listando || !ValidarDatosListado()) return;
    // 2. The whole table is looked at, whatever range an earlier run left.
    if (Documento->Active()) Documento->CancelRange();
    if (!Documento->Active() || TModuloDatos::EsTablaVacia(Documento)) {
        MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar"));
        return;
    }
    // 3.
    Listando = true;
    // The status text is a courtesy; a failure in showing it must not stop the listing.
    try {
        if (fGENEINIC) fGENEINIC->MensajeStatusBar(StatusBar1, QStringLiteral("Creando informe..."), {}, QString());
        QCoreApplication::processEvents();
    } catch (const std::exception &) {
    }
    {
        // The wait cursor lives in this inner block, so it is gone, after an error too, before
        // FinalizarEjecucion runs.
        CursorEspera reloj;
        try {
            ImprimirDocumentos();
        } catch (const std::exception &e) {
            if (fGENEINIC) fGENEINIC->GestionExcepciones(this, e);
            else MensajeSegunSilencio(QString::fromUtf8(e.what()));
        }
    }
    // 11.
    StatusBar1->SetSimpleText(QString());
    Listando = false;
    FinalizarEjecucion();
}

// Both temporary tables must exist before the index and the master field are set on them, and
// those before the rows are gathered; printing comes last. The form's choices, preview and format,
// are handed over through shared variables before the engine is made.
void TListadoDocumento::ImprimirDocumentos()
{
    // 4.
    PrevisualizarImpreso = VisualizacionPrevia->isChecked();
    try {
        CodigoImpresoActual = EditFormatoImpreso->KeyValue().toString();
    } catch (const std::exception &) {
    }
    // 5. The engine lives as long as the run.
    std::unique_ptr<TfGENELIMP> motor(new TfGENELIMP(QCoreApplication::instance()));
    m_motor = motor.get();
    fGENELIMP = m_motor;
    // Declared after motor, so it is destroyed before it: the pointers are cleared while the
    // engine still exists, also when an exception leaves the method. fGENELIMP is cleared only if
    // it still points at this run's engine.
    struct Liberar
    {
        TListadoDocumento *f;
        ~Liberar()
        {
            if (fGENELIMP == f->m_motor) fGENELIMP = nullptr;
            f->m_motor = nullptr;
        }
    } liberar{this};
    // 6.
    CrearTablaCabecera();
    CrearTablaLineas();
    // 7.
    motor->ImpresoraIncondicional = ImpresoraIncondicional;
    // 8.
    motor->LTemporal->SetIndexFieldNames(m_definicion.CampoNumero + QStringLiteral(";Linea;LineaMemo"));
    // Linking by the document number makes the lines table show the lines of the header being
    // printed.
    motor->LTemporal->SetMasterFields(m_definicion.CampoNumero);
    // 9.
    GenerarDocumentos();
    // 10.
    motor->ImprimirDocumento();
}

// The document number is the whole key, so the header table holds one row per document.
void TListadoDocumento::CrearTablaCabecera()
{
    if (fGENEINIC && m_motor)
        fGENEINIC->CreacionTablaOK(m_motor->Temporal, relleno_documento::ScriptTabla(QStringLiteral("Tabla Temporal"),
                                                                                     m_definicion.ColumnasCabecera,
                                                                                     m_definicion.CampoNumero));
}

// LineaMemo is part of the key so that several rows can share one line number; RecorrerLineas
// writes its own rows with LineaMemo 0.
void TListadoDocumento::CrearTablaLineas()
{
    if (fGENEINIC && m_motor)
        fGENEINIC->CreacionTablaOK(m_motor->LTemporal,
                                   relleno_documento::ScriptTabla(QStringLiteral("Tabla Temporal 1"), m_definicion.ColumnasLineas,
                                                                  m_definicion.CampoNumero + QStringLiteral(";Linea;LineaMemo")));
}

// The number limits are applied as an index range and the rest by the filter, so DocumentoEnRangos
// is asked only about documents whose number already fits. With 100 to 200 in the edits, document
// 250 does not reach the filter.
void TListadoDocumento::GenerarDocumentos()
{
    // 1.
    Documento->CancelRange();
    Documento->SetIndexName(QString());
    Documento->SetIndexFieldNames(m_definicion.CampoNumero);
    Documento->SetRange({TVarRec(Entero(DesdeNumero))}, {TVarRec(Entero(HastaNumero))});
    // 2.
    m_motor->Temporal->EmptyTable();
    m_motor->LTemporal->EmptyTable();
    // 3.
    Documento->SetFiltered(true);
    // Switches the filter off on leaving the method, by an exception too; otherwise the emptiness
    // test of the next run would look at filtered records.
    struct SinFiltro
    {
        TKRMTable *t;
        ~SinFiltro() { t->SetFiltered(false); }
    } sinFiltro{Documento};
    Documento->First();
    // Cleared just before the loop, or a cancellation from an earlier listing would end this one
    // at its first document.
    ListadoCancelado = false;
    // 4.
    while (!Documento->Eof()) {
        // Processing events is what lets a cancellation arrive during the loop. The flag is looked
        // at between documents, so a document once begun is written whole. Leaving the loop raises
        // no error, and ImprimirDocumentos continues with its next step.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        EscribirDocumento();
        Documento->Next();
    }
}
