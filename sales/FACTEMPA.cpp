// TfFACTEMPA: the packing list of one delivery note: choosing the note, the row look-ups, the
// row numbering at post time, the generation and recalculation through the invoicing module,
// the deletion by note lines and the listing and label runs.
//
// Numbers reach SQL as integers and texts as quoted literals only.
#include "sales/FACTEMPA.h"

#include "edi/ODETEDES.h"

#include "sales/FACTLETQ.h"
#include "sales/FACTLPAQ.h"
#include "sales/Factmodu.h"

#include "edi/ODETLALB.h"
#include "edi/ODETLAVI.h"

#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiFiltrosSQL.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"
#include "edi/ODETCFTP.h"

#include "ui_FACTEMPA.h"


#include <memory>

// Edits the packing rows of one delivery note, whose number m_albaran rules the row range, the
// header boxes, the SQL and the listings. Leaving a grid column runs BuscarDatosColumna, which
// derives other fields of the row; posting numbers the row and, with the totals button down,
// recalculates the weights. Statements that change LPACKING behind the table's back must be
// followed by a refresh and a new range on the note. The Insert key hands its row to the post
// handlers through m_lineaInsertada and m_sinFilaSiguiente. This variable carries the first note
// to a form being created, 0 meaning none.
int NumeroAlbaranListaEmpaque = 0;

namespace {

// A number read from a look-up; a value that is not a number counts as 0.
double NumeroLeido(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    // A column absent from the query counts the same as a null one, so callers can calculate with
    // the result directly.
    if (!f || f->IsNull()) return 0;
    return ConvertirVariantEnReal(f->Value());
}

QString TextoLeido(const TKRMQuery &q, const char *Campo)
{
    const TField *f = q.FindField(QString::fromLatin1(Campo));
    // An absent column and a null both read as empty text.
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The EDI dispatch document of the note, listed with the dialogs.
void ListarAlbaranEDI(int NumeroAlbaran)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    // First and last note are the same, a range of one, set before the call that opens the
    // listing.
    PresetListadoAlbaranEDI = {NumeroAlbaran, NumeroAlbaran};
    ImprimirDirectamente = false;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLALB"), QStringLiteral("fODETLALB"), QStringLiteral("Create"));
    // Back to the default, so that the listing opened later from elsewhere does not inherit this
    // note.
    PresetListadoAlbaranEDI = TPresetListadoAlbaran();
}

// The carrier notice of the note, for a user allowed its listing.
void ListarAvisoTransportista(int NumeroAlbaran)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    // Without the right nothing opens and the preset stays as it was.
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfODETLAVI::TituloPrograma())) return;
    PresetListadoAvisoTransportista = {NumeroAlbaran, NumeroAlbaran};
    ImprimirDirectamente = false;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfODETLAVI"), QStringLiteral("fODETLAVI"), QStringLiteral("Create"));
    PresetListadoAvisoTransportista = TPresetListadoAlbaran();
}

} // namespace

// The form is created by class name, so the note cannot be a constructor argument and travels in
// NumeroAlbaranListaEmpaque. Returns null for a user without the right, or when what opened is not
// this form.
TfFACTEMPA *TfFACTEMPA::AbrirListaEmpaque(int NumeroAlbaran)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TituloPrograma())) return nullptr;
    NumeroAlbaranListaEmpaque = NumeroAlbaran;
    auto *f = qobject_cast<TfFACTEMPA *>(ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTEMPA"), QStringLiteral("fFACTEMPA")));
    // Needed when the form was already open: its constructor did not run, and the number would
    // wait for the next one created.
    NumeroAlbaranListaEmpaque = 0;
    // A form already open moves to the note asked for.
    if (f && NumeroAlbaran != 0 && f->NumeroAlbaran() != NumeroAlbaran) f->MostrarAlbaran(NumeroAlbaran);
    return f;
}

// Builds the form in an order that matters: the calculated table replaces the template's, the
// columns are added, IniciarMaestro runs, the handlers are wrapped, and the first note is loaded
// last.
TfFACTEMPA::TfFACTEMPA(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Rejilla), ui(new Ui::TfFACTEMPA)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTEMPA"));
    DBGrid1 = ui->DBGrid1;
    EditRango = ui->EditRango;
    pbAplicar = ui->pbAplicar;
    pbTotales = ui->pbTotales;
    pbImprimir = ui->pbImprimir;
    pbImprimir3_EtiquetasContenedor = ui->pbImprimir3_EtiquetasContenedor;
    pbImprimir4_EtiquetasEnvase = ui->pbImprimir4_EtiquetasEnvase;
    pbImprimir5_EtiquetasArticulo = ui->pbImprimir5_EtiquetasArticulo;
    pbExportar_EDI = ui->pbExportar_EDI;
    pbImprimir2_AlbaranEDI = ui->pbImprimir2_AlbaranEDI;
    pbImprimir6_AvisoTransportista = ui->pbImprimir6_AvisoTransportista;
    pb_FTP = ui->pb_FTP;
    ui->LayoutPrincipal->addWidget(PanelControl);

    // The rows carry the calculated content of their note line and the names of their packaging.
    delete Table1;
    LPacking = new TTablaCamposCalculados(this);
    LPacking->setObjectName(QStringLiteral("Table1"));
    Table1 = LPacking;
    // The data source must follow the new table, since the one it served has just been deleted.
    DataSource1->SetDataSet(Table1);
    LPacking->AgregarCampoCalculado(QStringLiteral("Contenido"), TFieldType::ftString, 80, QStringLiteral("LineaAlbaran"));
    LPacking->AgregarCampoCalculado(QStringLiteral("DescripcionEnvaseContenedor"), TFieldType::ftString, 40,
                                    QStringLiteral("NumeroEnvaseContenedor"));
    LPacking->AgregarCampoCalculado(QStringLiteral("DescripcionEnvase"), TFieldType::ftString, 40, QStringLiteral("NumeroEnvase"));
    Table1->OnCalcFields = [this](TDataSet *) { Table1CalcFields(); };
    // Formats are given on opening, when the fields can be found; missing or non-numeric ones are
    // skipped.
    Table1->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"Cantidad", "PesoEnvaseContenedor", "PesoEnvase", "PesoNeto", "PesoBrutoConEnvase", "PesoBrutoConContenedor",
                              "CantidadEtiqContenedor", "CantidadEtiqEnvase", "CantidadEtiqArticulo"})
            if (auto *f = dynamic_cast<TNumericField *>(Table1->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###.##"));
        for (const char *c : {"LineaAlbaran", "NumeroEnvaseContenedor", "NumeroEnvase"})
            if (auto *f = dynamic_cast<TNumericField *>(Table1->FindField(QString::fromLatin1(c))))
                f->SetDisplayFormat(QStringLiteral("#,###"));
        // The label numbers are texts of several lines, so the grid shows a shortened form. This
        // changes what is displayed, not what is stored.
        for (const char *c : {"NumeroEtiquetaContenedor", "NumeroEtiquetaEnvase", "NumeroEtiquetaArticulo"})
            if (TField *f = Table1->FindField(QString::fromLatin1(c)))
                f->OnGetText = [](TField *campo, QString &texto, bool) { texto = TextoEtiqueta(campo->AsString()); };
    };

    const TColumnaMaestro columnas[] = {{"LineaAlbaran", "L.Alb", 40},
                                        {"Contenido", "Contenido", 200},
                                        {"Cantidad", "Cantidad", 70},
                                        {"NumeroEnvaseContenedor", "N.Cont", 45},
                                        {"DescripcionEnvaseContenedor", "Contenedor", 110},
                                        {"PesoEnvaseContenedor", "Peso C", 60},
                                        {"MedidasEnvaseContenedor", "Medidas Contenedor", 110},
                                        {"NumeroEnvase", "N.Env", 45},
                                        {"DescripcionEnvase", "Envase", 110},
                                        {"PesoEnvase", "Peso E", 60},
                                        {"MedidasEnvase", "Medidas Envase", 110},
                                        {"PesoNeto", "P.Neto", 70},
                                        {"PesoBrutoConEnvase", "P.Bruto Env", 70},
                                        {"PesoBrutoConContenedor", "P.Bruto Cont", 70},
                                        {"CantidadEtiqContenedor", "Etq.Cont", 50},
                                        {"CantidadEtiqEnvase", "Etq.Env", 50},
                                        {"CantidadEtiqArticulo", "Etq.Art", 50},
                                        {"NumeroEtiquetaContenedor", "N.Etq.Cont", 80},
                                        {"NumeroEtiquetaEnvase", "N.Etq.Env", 80},
                                        {"NumeroEtiquetaArticulo", "N.Etq.Art", 80}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    ColumnasClave = 2;
    AvisoValorIncorrecto = false;
    // The packaging names are offered from the master, not enforced: a row may have none.
    CamposValidados = {QStringLiteral("LineaAlbaran")};
    TextoErrorModificacion = QStringLiteral("¡ No se puede grabar el registro porque está bloqueado por otro usuario o "
                                            "porque el dato introducido no es válido !");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    IniciarMaestro(TituloPrograma(), QStringLiteral("LPACKING"));
    DBGrid1->Columns().BindFields(Table1);

    // The packaging names are chosen from the packaging master.
    QStringList envases;
    if (auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT Descripcion FROM ENVASE ORDER BY Descripcion")))
        for (q->First(); !q->Eof(); q->Next()) envases << TextoLeido(*q, "Descripcion");
    // Positions count from 0 in the column list above: 4 is DescripcionEnvaseContenedor and 8 is
    // DescripcionEnvase. Moving a column there means changing these numbers too.
    DBGrid1->Columns()[4]->SetPickList(envases);
    DBGrid1->Columns()[8]->SetPickList(envases);

    // The handler already in place is kept and run first; a plain assignment would drop it.
    const auto antesDeGrabar = Table1->BeforePost;
    Table1->BeforePost = [this, antesDeGrabar](TDataSet *d) {
        if (antesDeGrabar) antesDeGrabar(d);
        Table1BeforePost();
    };
    const auto trasGrabar = Table1->AfterPost;
    // Rows posted in the usual way go on to the earlier handler. A row from the Insert key takes
    // its own path, because the refresh and the new range make the table lose its place.
    Table1->AfterPost = [this, trasGrabar](TDataSet *d) {
        Table1AfterPost();
        if (m_lineaInsertada == 0) {
            if (trasGrabar) trasGrabar(d);
            return;
        }
        // An inserted row: no next row is appended; the grid returns to the row.
        const int linea = m_lineaInsertada;
        // Cleared before the rest, so the next post is treated as a usual one.
        m_lineaInsertada = 0;
        // Read by SiguienteFila, which then skips one appended row. It has to be set before the
        // standard after-post step runs.
        m_sinFilaSiguiente = true;
        if (fGENEINIC) fGENEINIC->DataSetAfterPostStandard(Table1);
        TModuloDatos::RefrescarTabla(Table1);
        // The range is set again after the refresh and the rows are walked until the inserted
        // number turns up.
        Table1->SetRange({TVarRec(m_albaran)}, {TVarRec(m_albaran)});
        for (Table1->First(); !Table1->Eof(); Table1->Next())
            if (Table1->FieldByName(QStringLiteral("Linea"))->AsInteger() == linea) break;
        DBGrid1->setFocus();
    };
    Table1->AfterDelete = [this](TDataSet *) { Table1AfterDelete(); };
    // Runs for each insertion, including the Append in InsertarFila, which is why that method sets
    // m_lineaInsertada after appending and not before.
    Table1->BeforeInsert = [this](TDataSet *) {
        // A row added otherwise than by the Insert key is numbered at post time.
        m_lineaInsertada = 0;
        m_sinFilaSiguiente = false;
        // MIN over an empty ALBARAN yields no value: with no notes at all, a row would have
        // nothing to belong to.
        if (almacen::PrimerValor(QStringLiteral("SELECT MIN(NumeroAlbaran) FROM ALBARAN")).isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("No se pueden añadir registros"));
            Abort();
        }
    };
    DBGrid1->OnColExit = [this](QObject *s) { DBGrid1ColExit(s); };
    // Insert renumbers; the other keys (Ctrl+Delete of one row among them) stay the template's.
    const auto teclaRejilla = DBGrid1->OnKeyDown;
    DBGrid1->OnKeyDown = [this, teclaRejilla](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (k == Qt::Key_Insert && m == Qt::NoModifier) {
            // Zeroing the key marks it as handled, so nothing further acts on Insert.
            k = 0;
            InsertarFila();
            return;
        }
        if (teclaRejilla) teclaRejilla(s, k, m);
    };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClickFila(s); };
    EditRango->OnDblClick = [this](QObject *s) { EditRangoDblClick(s); };
    // Button and menu entry both delete by a range of note lines, not the current row alone.
    pbEliminar->OnClick = [this](QObject *s) { EliminarPorLineas(s); };
    Eliminar1->OnClick = [this](QObject *s) { EliminarPorLineas(s); };

    pbAplicar->OnClick = [this](QObject *) { pbAplicarClick(pbAplicar); };
    pbTotales->OnClick = [this](QObject *) { pbTotalesClick(pbTotales); };
    pbImprimir->OnClick = [this](QObject *) { pbImprimirClick(pbImprimir); };
    pbImprimir3_EtiquetasContenedor->OnClick = [this](QObject *) { ListarEtiquetas(QStringLiteral("Contenedor")); };
    pbImprimir4_EtiquetasEnvase->OnClick = [this](QObject *) { ListarEtiquetas(QStringLiteral("Envase")); };
    pbImprimir5_EtiquetasArticulo->OnClick = [this](QObject *) { ListarEtiquetas(QStringLiteral("Articulo")); };
    // The EDI dispatch documents and the FTP mailbox are programs of their own.
    pbExportar_EDI->OnClick = [this](QObject *s) { pbExportar_EDIClick(s); };
    pbImprimir2_AlbaranEDI->OnClick = [this](QObject *) { ListarAlbaranEDI(m_albaran); };
    pbImprimir6_AvisoTransportista->OnClick = [this](QObject *) { ListarAvisoTransportista(m_albaran); };
    pb_FTP->OnClick = [this](QObject *) { TfODETCFTP::AbrirBuzonCliente(Cabecera(QStringLiteral("CodigoCliente")).toInt()); };
    // The box falls back to the note in force when the text is not a number, repeats that note or
    // names one that does not exist. With 120 shown, typing abc brings 120 back, while an existing
    // 130 moves the form. The comparison comes before MostrarAlbaran, so merely leaving the box
    // reloads nothing.
    connect(EditRango, &QLineEdit::editingFinished, this, [this] {
        bool ok = false;
        const int n = EditRango->text().trimmed().toInt(&ok);
        if (!ok || n == m_albaran || !MostrarAlbaran(n)) EditRango->setText(QString::number(m_albaran));
    });

    // Without a note asked for, the lowest one is shown; with no notes the empty text converts to
    // 0.
    const int inicial = NumeroAlbaranListaEmpaque != 0
                            ? NumeroAlbaranListaEmpaque
                            : almacen::PrimerValor(QStringLiteral("SELECT MIN(NumeroAlbaran) FROM ALBARAN")).toInt();
    NumeroAlbaranListaEmpaque = 0;
    // Set before the range and the header, since LeerCabecera and the calculated fields read it.
    m_albaran = inicial;
    EditRango->setText(QString::number(inicial));
    Table1->SetRange({TVarRec(inicial)}, {TVarRec(inicial)});
    Table1->First();
    LeerCabecera();
    EditRango->setFocus();
    resize(980, 460);
}

TfFACTEMPA::~TfFACTEMPA()
{
    delete ui;
}

// Shortens a text to its first line: two lines A and B give A..., while a single line A stays A.
// Windows line ends are reduced first, or a carriage return would remain at the end of the first
// line.
QString TfFACTEMPA::TextoEtiqueta(const QString &Memo)
{
    if (Memo.isEmpty()) return QString();
    const QStringList lineas = QString(Memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    return lineas.size() > 1 ? lineas.first() + QStringLiteral("...") : lineas.first();
}

// Moves the form to another note. The existence check comes first, so an unknown number returns
// false with the current note, its rows and any row being edited left alone.
bool TfFACTEMPA::MostrarAlbaran(int Numero)
{
    if (almacen::PrimerValor(QStringLiteral("SELECT NumeroAlbaran FROM ALBARAN WHERE NumeroAlbaran = ") + QString::number(Numero)).isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe el albarán."));
        EditRango->setFocus();
        return false;
    }
    // A row still being edited belongs to the previous note and is discarded before the range
    // changes.
    if (EnEdicion(Table1->State())) Table1->Cancel();
    m_albaran = Numero;
    EditRango->setText(QString::number(Numero));
    Table1->SetRange({TVarRec(Numero)}, {TVarRec(Numero)});
    Table1->First();
    LeerCabecera();
    return true;
}

// Fills the header boxes by their "campo" property, which names a column of the query. A new box
// needs that property and its column in the SELECT; a name not selected leaves the box empty.
void TfFACTEMPA::LeerCabecera()
{
    const std::unique_ptr<TKRMQuery> q = almacen::Abrir(
        nullptr, QStringLiteral("SELECT Fecha, SuPedido, CodigoCliente, Nombre, TipoEmbalaje, PesoNeto, PesoBruto, Volumen, NumeroBultos "
                                "FROM ALBARAN WHERE NumeroAlbaran = ")
                     + QString::number(m_albaran));
    // Boxes without the property, such as the one for the note number, may serve other uses and
    // are passed over. When the note is not found the others are blanked, so no earlier note's
    // data stays.
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        const QString campo = e->property("campo").toString();
        if (campo.isEmpty()) continue;
        const TField *f = q && !q->Eof() ? q->FindField(campo) : nullptr;
        e->setText(f ? f->DisplayText() : QString());
    }
}

// Reads the box on screen, not the table, so the value is the one from the last LeerCabecera. A
// field without a box gives an empty text.
QString TfFACTEMPA::Cabecera(const QString &Campo) const
{
    for (const QLineEdit *e : findChildren<QLineEdit *>())
        if (e->property("campo").toString() == Campo) return e->text();
    return QString();
}

// Works out the three calculated texts of a row from its note line and packaging codes. It looks
// them up in the database for each row calculated, so anything slow added here is repeated down
// the grid.
void TfFACTEMPA::Table1CalcFields()
{
    const auto texto = [this](const char *c) { return Table1->FieldByName(QString::fromLatin1(c))->AsString(); };
    const auto descripcion = [](const QString &codigo) {
        // A row without a packaging code costs no query and gets an empty name.
        return codigo.isEmpty() ? QString()
                                : almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ENVASE WHERE Codigo = ") + almacen::Literal(codigo));
    };
    QString contenido;
    const QString linea = texto("LineaAlbaran");
    // A row whose line is blank, or not found in the note, gets an empty content; otherwise it
    // reads as article code, dash and description.
    if (!linea.isEmpty() && m_albaran != 0)
        if (auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT CodigoArticulo, Descripcion FROM LALBARAN WHERE NumeroAlbaran = ")
                                                 + QString::number(m_albaran) + QStringLiteral(" AND Linea = ")
                                                 + QString::number(Table1->FieldByName(QStringLiteral("LineaAlbaran"))->AsInteger()));
            q && !q->Eof())
            contenido = TextoLeido(*q, "CodigoArticulo") + QStringLiteral(" - ") + TextoLeido(*q, "Descripcion");
    Table1->FieldByName(QStringLiteral("Contenido"))->SetAsString(contenido);
    Table1->FieldByName(QStringLiteral("DescripcionEnvaseContenedor"))->SetAsString(descripcion(texto("CodigoEnvaseContenedor")));
    Table1->FieldByName(QStringLiteral("DescripcionEnvase"))->SetAsString(descripcion(texto("CodigoEnvase")));
}

void TfFACTEMPA::ValoresPorDefecto()
{
    // Ties a new row to the note in force; DBGrid1ColExit cancels a row whose note is blank.
    Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->SetAsInteger(m_albaran);
}

// The flag holds back a single appended row and clears itself, so the posts that follow go on to a
// new row as usual.
void TfFACTEMPA::SiguienteFila()
{
    if (m_sinFilaSiguiente) {
        m_sinFilaSiguiente = false;
        return;
    }
    TFormularioMaestro::SiguienteFila();
}

void TfFACTEMPA::Table1BeforePost()
{
    // A post made from within the grid need not leave the current column, so its look-up, normally
    // done on column exit, is done here before the row is stored.
    if (DBGrid1->hasFocus() && DBGrid1->SelectedIndex() >= 0 && DBGrid1->SelectedIndex() < DBGrid1->Columns().Count())
        BuscarDatosColumna(DBGrid1->Columns()[DBGrid1->SelectedIndex()]->FieldName());
    m_estadoPrevio = Table1->State();
    // The row number is given at post time: the last one of the note plus 1.
    if (Table1->State() == TDataSetState::dsInsert && Table1->FieldByName(QStringLiteral("Linea"))->AsInteger() <= 0) {
        const int nota = Table1->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
        // With no rows yet the empty maximum converts to 0 and the first row becomes 1. Rows 1, 2
        // and 5 lead to 6: gaps are not filled. A row from InsertarFila already has its number and
        // does not come through here.
        const int ultima = almacen::PrimerValor(QStringLiteral("SELECT MAX(Linea) FROM LPACKING WHERE NumeroAlbaran = ") + QString::number(nota)).toInt();
        Table1->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ultima + 1);
    }
}

void TfFACTEMPA::Table1AfterPost()
{
    // While the totals button is down, each post recalculates the weights at once.
    if (pbTotales->isChecked()) CalcularTotales();
}

void TfFACTEMPA::Table1AfterDelete()
{
    if (pbTotales->isChecked()) CalcularTotales();
}

// Checks the row on leaving a column, then derives the fields that depend on it. Abort raises an
// exception, so a failed check also stops the look-up below.
void TfFACTEMPA::DBGrid1ColExit(QObject *)
{
    if (!EnEdicion(Table1->State())) return;
    const TField *nota = Table1->FieldByName(QStringLiteral("NumeroAlbaran"));
    if (nota->IsNull() || nota->AsString().trimmed().isEmpty()) {
        // A row that belongs to no note cannot be kept, so the whole edit is dropped without a
        // message.
        Table1->Cancel();
        return;
    }
    if (nota->AsInteger() <= 0) {
        MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y 9999999999 !"));
        Abort();
    }
    if (!ValidarDatos()) Abort();
    const int i = DBGrid1->SelectedIndex();
    if (i < 0 || i >= DBGrid1->Columns().Count()) return;
    const TField *primero = DBGrid1->Columns()[0]->Field();
    // Without a note line in the first column there is no article to derive anything from.
    if (!primero || primero->AsString().isEmpty()) return;
    BuscarDatosColumna(DBGrid1->Columns()[i]->FieldName());
}

// Fills other fields of the row from the one just left, a branch for each column that has
// dependants; other columns do nothing. It writes into the row being edited and does not post, so
// the user can still change or cancel the result.
void TfFACTEMPA::BuscarDatosColumna(const QString &Campo)
{
    if (!EnEdicion(Table1->State())) return;
    TField *const campo = Table1->FindField(Campo);
    if (!campo) return;
    const auto f = [this](const char *c) { return Table1->FieldByName(QString::fromLatin1(c)); };
    const QString nota = QString::number(f("NumeroAlbaran")->AsInteger());
    // Reads the article through the row's note and line at the time of the call, so a line changed
    // earlier in the same edit counts.
    const auto articuloDeLinea = [&]() {
        return almacen::PrimerValor(QStringLiteral("SELECT CodigoArticulo FROM LALBARAN WHERE NumeroAlbaran = ") + nota
                                    + QStringLiteral(" AND Linea = ") + QString::number(f("LineaAlbaran")->AsInteger()));
    };
    // The packaging a row names: its weight, labels and measures.
    const auto leerEnvase = [](const QString &codigo) { return almacen::Abrir(nullptr, QStringLiteral("SELECT Codigo, Peso, NumeroEtiquetas, Medidas FROM ENVASE WHERE Codigo = ") + almacen::Literal(codigo)); };
    // A description chosen in the grid names the packaging of that description.
    const auto codigoDeDescripcion = [&](const char *descripcion, const char *codigo) {
        const QString d = f(descripcion)->AsString();
        if (d.isEmpty()) return;
        const QString c = almacen::PrimerValor(QStringLiteral("SELECT Codigo FROM ENVASE WHERE Descripcion = ") + almacen::Literal(d));
        // An unknown description leaves the packaging code as it was instead of blanking it.
        if (!c.isEmpty()) f(codigo)->SetAsString(c);
    };

    if (Campo == QLatin1String("LineaAlbaran")) {
        if (campo->IsNull()) return;
        const std::unique_ptr<TKRMQuery> l = almacen::Abrir(
            nullptr, QStringLiteral("SELECT NumeroAlbaran, Linea, CodigoArticulo, Cantidad FROM LALBARAN WHERE NumeroAlbaran = ") + nota
                         + QStringLiteral(" AND Linea = ") + QString::number(campo->AsInteger()));
        // A line number that is not in the note fills in nothing.
        if (!l || l->Eof()) return;
        // What is left of the line: its quantity less what other rows already hold.
        QString otras = QStringLiteral("SELECT SUM(Cantidad) FROM LPACKING WHERE NumeroAlbaran = ") + nota
                        + QStringLiteral(" AND LineaAlbaran = ") + QString::number(campo->AsInteger());
        // An edited row is already stored, so its own quantity must be left out. For a line of 100
        // with 60 in other rows and 25 in this one, 40 is left; counting this row too would give
        // 15. A row being inserted is not stored yet.
        if (Table1->State() == TDataSetState::dsEdit)
            otras += QStringLiteral(" AND Linea <> ") + QString::number(f("Linea")->AsInteger());
        const double resto = NumeroLeido(*l, "Cantidad") - almacen::PrimerNumero(otras);
        // Rows may already hold more than the line: 100 less 120 gives -20, which is entered as 0.
        f("Cantidad")->SetAsFloat(resto > 0 ? resto : 0);
        const QString articulo = TextoLeido(*l, "CodigoArticulo");
        const int cliente = almacen::PrimerValor(QStringLiteral("SELECT CodigoCliente FROM ALBARAN WHERE NumeroAlbaran = ") + nota).toInt();
        if (MDAlmacen && !articulo.isEmpty()) {
            // The customer's agreement for the article can name both packagings. Each replaces the
            // row's code when it has a value; an empty one leaves the code in place.
            const Variant e = MDAlmacen->MirarEspecificacionCliente(cliente, articulo, QStringLiteral("CodigoEnvase;CodigoEnvaseContenedor"));
            if (e.isArray() && e.count() >= 2) {
                if (!e[0].isNullOrEmpty()) f("CodigoEnvase")->SetAsString(e[0].toString());
                if (!e[1].isNullOrEmpty()) f("CodigoEnvaseContenedor")->SetAsString(e[1].toString());
            }
        }
    } else if (Campo == QLatin1String("Cantidad")) {
        const QString articulo = articuloDeLinea();
        if (auto a = almacen::Abrir(nullptr, QStringLiteral("SELECT Codigo, MasaNeta, ConEtiquetaArticulo FROM ARTICULO WHERE Codigo = ")
                                                 + almacen::Literal(articulo));
            a && !a->Eof()) {
            const double cantidad = f("Cantidad")->AsFloat();
            // Net weight comes first because the gross weight below is built on it: 12 units of
            // 0.5 give 6.
            f("PesoNeto")->SetAsFloat(cantidad * NumeroLeido(*a, "MasaNeta"));
            if (auto e = leerEnvase(f("CodigoEnvase")->AsString()); e && !e->Eof()) {
                // The packaging's weight is added once for the row, whatever the quantity: 6 plus
                // a packaging of 0.8 gives 6.8.
                f("PesoBrutoConEnvase")->SetAsFloat(f("PesoNeto")->AsFloat() + NumeroLeido(*e, "Peso"));
                f("CantidadEtiqEnvase")->SetAsFloat(NumeroLeido(*e, "NumeroEtiquetas"));
            }
            // One label for each whole unit, with the fraction cut off: 12.7 gives 12.
            if (TextoLeido(*a, "ConEtiquetaArticulo") == QLatin1String("SI")) f("CantidadEtiqArticulo")->SetAsFloat(double(qint64(cantidad)));
        }
    } else if (Campo == QLatin1String("DescripcionEnvaseContenedor")) {
        // The code is settled before the packaging is read, since the read goes by code and not by
        // the description chosen.
        codigoDeDescripcion("DescripcionEnvaseContenedor", "CodigoEnvaseContenedor");
        if (auto e = leerEnvase(f("CodigoEnvaseContenedor")->AsString()); e && !e->Eof()) {
            f("PesoBrutoConContenedor")->SetAsFloat(f("PesoNeto")->AsFloat() + NumeroLeido(*e, "Peso"));
            f("CantidadEtiqContenedor")->SetAsFloat(NumeroLeido(*e, "NumeroEtiquetas"));
            f("MedidasEnvaseContenedor")->SetAsString(TextoLeido(*e, "Medidas"));
            f("PesoEnvaseContenedor")->SetAsFloat(NumeroLeido(*e, "Peso"));
        }
    } else if (Campo == QLatin1String("DescripcionEnvase")) {
        // Same order as for the container: first the code from the description, then labels,
        // measures and weight by that code.
        codigoDeDescripcion("DescripcionEnvase", "CodigoEnvase");
        if (auto e = leerEnvase(f("CodigoEnvase")->AsString()); e && !e->Eof()) {
            f("CantidadEtiqEnvase")->SetAsFloat(NumeroLeido(*e, "NumeroEtiquetas"));
            f("MedidasEnvase")->SetAsString(TextoLeido(*e, "Medidas"));
            f("PesoEnvase")->SetAsFloat(NumeroLeido(*e, "Peso"));
        }
    } else if (Campo == QLatin1String("NumeroEnvaseContenedor")) {
        if (campo->IsNull()) return;
        QString sql = QStringLiteral("SELECT CodigoEnvaseContenedor, MedidasEnvaseContenedor, PesoEnvaseContenedor FROM LPACKING WHERE NumeroAlbaran = ")
                      + nota + QStringLiteral(" AND NumeroEnvaseContenedor = ") + QString::number(campo->AsInteger());
        // An edited row must not find itself, or it would copy its own stored values back.
        if (Table1->State() == TDataSetState::dsEdit) sql += QStringLiteral(" AND Linea <> ") + QString::number(f("Linea")->AsInteger());
        // A container number already used in the note stands for the same container, so its
        // packaging, measures and weight are copied from the lowest-numbered row that has it. A
        // number not used before changes nothing.
        if (auto r = almacen::Abrir(nullptr, sql + QStringLiteral(" ORDER BY Linea")); r && !r->Eof()) {
            f("CodigoEnvaseContenedor")->SetAsString(TextoLeido(*r, "CodigoEnvaseContenedor"));
            f("MedidasEnvaseContenedor")->SetAsString(TextoLeido(*r, "MedidasEnvaseContenedor"));
            f("PesoEnvaseContenedor")->SetAsFloat(NumeroLeido(*r, "PesoEnvaseContenedor"));
        }
    } else if (Campo == QLatin1String("NumeroEnvase")) {
        if (campo->IsNull()) return;
        QString sql = QStringLiteral("SELECT CodigoEnvase, MedidasEnvase, PesoEnvase FROM LPACKING WHERE NumeroAlbaran = ") + nota;
        const int contenedor = f("NumeroEnvaseContenedor")->AsInteger();
        // Packaging numbers are matched within their container: number 1 in container 2 is not
        // taken from number 1 in container 3. With no container given, the whole note is searched.
        if (contenedor != 0) sql += QStringLiteral(" AND NumeroEnvaseContenedor = ") + QString::number(contenedor);
        sql += QStringLiteral(" AND NumeroEnvase = ") + QString::number(campo->AsInteger());
        if (Table1->State() == TDataSetState::dsEdit) sql += QStringLiteral(" AND Linea <> ") + QString::number(f("Linea")->AsInteger());
        if (auto r = almacen::Abrir(nullptr, sql + QStringLiteral(" ORDER BY Linea")); r && !r->Eof()) {
            f("CodigoEnvase")->SetAsString(TextoLeido(*r, "CodigoEnvase"));
            f("MedidasEnvase")->SetAsString(TextoLeido(*r, "MedidasEnvase"));
            f("PesoEnvase")->SetAsFloat(NumeroLeido(*r, "PesoEnvase"));
        }
    }
}

// Generates the packing list for a note that has none yet. Rows already there end the method
// without a message, so pressing the button again neither duplicates nor replaces them.
void TfFACTEMPA::pbAplicarClick(QObject *)
{
    const QString nota = QString::number(m_albaran);
    if (!almacen::PrimerValor(QStringLiteral("SELECT Linea FROM LPACKING WHERE NumeroAlbaran = ") + nota).isEmpty()) return;
    if (almacen::PrimerValor(QStringLiteral("SELECT Linea FROM LALBARAN WHERE NumeroAlbaran = ") + nota).isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡ No existen lineas de albarán !"));
        return;
    }
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.GenerarPackingList"));
    MDFacturacion->GenerarPackingList(m_albaran);
    // The rows were written by the invoicing module and not through this table, which shows them
    // after a refresh with the range set again.
    TModuloDatos::RefrescarTabla(Table1);
    Table1->SetRange({TVarRec(m_albaran)}, {TVarRec(m_albaran)});
    Table1->First();
    LeerCabecera();
}

void TfFACTEMPA::pbTotalesClick(QObject *)
{
    // Acts when the button goes down; releasing it just stops the recalculation after posts and
    // deletions.
    if (pbTotales->isChecked()) CalcularTotales();
}

// Has the invoicing module recalculate the note's weights, then shows the header and rows again.
// Callers need no refresh of their own afterwards.
void TfFACTEMPA::CalcularTotales()
{
    if (!MDFacturacion) throw ENoDisponible(QStringLiteral("TMDFacturacion.CalcularPesosPackingList"));
    CursorEspera espera;
    MDFacturacion->CalcularPesosPackingList(m_albaran);
    LeerCabecera();
    // During an edit the refresh is skipped, since reloading the table would disturb the row being
    // typed.
    if (!EnEdicion(Table1->State())) {
        // Refreshing and ranging lose the current row, so its position is noted before and looked
        // up after.
        const QString posicion = ModuloDatos ? ModuloDatos->PosicionActual(Table1) : QString();
        TModuloDatos::RefrescarTabla(Table1);
        Table1->SetRange({TVarRec(m_albaran)}, {TVarRec(m_albaran)});
        if (ModuloDatos && !posicion.isEmpty()) ModuloDatos->ExisteRegistro(Table1, posicion);
    }
}

// Deletes the packing rows of a span of note lines after a confirmation and two prompts. The
// limits refer to LineaAlbaran, not to the row's own Linea, so every row holding a line in the
// span goes.
void TfFACTEMPA::EliminarPorLineas(QObject *)
{
    // Nothing is offered while a row is being edited or when the note has no rows.
    if (EnEdicion(Table1->State()) || TModuloDatos::EsTablaVacia(Table1)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar registros ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    QString desde = QStringLiteral("0"), hasta = QStringLiteral("9999");
    PreguntaSegunSilencio(QStringLiteral("Introduzca Desde Linea Albarán:"), desde);
    if (!ValidarEntero(desde.trimmed(), QStringLiteral("Desde Linea Albarán"))) return;
    PreguntaSegunSilencio(QStringLiteral("Introduzca Hasta Linea Albarán:"), hasta);
    if (!ValidarEntero(hasta.trimmed(), QStringLiteral("Hasta Linea Albarán"))) return;
    const QString nota = QString::number(m_albaran);
    // The limits enter the statement as converted integers, so a typed 007 becomes 7, and the note
    // condition keeps other notes' rows out of reach.
    TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("DELETE FROM LPACKING WHERE ") + ConstruirFiltroRango(QStringLiteral("NumeroAlbaran"), nota, nota, QStringLiteral("ftInteger"))
            + QStringLiteral(" AND ")
            + ConstruirFiltroRango(QStringLiteral("LineaAlbaran"), QString::number(desde.trimmed().toInt()), QString::number(hasta.trimmed().toInt()),
                                   QStringLiteral("ftInteger")),
        QStringLiteral("Database"), QString());
    TModuloDatos::RefrescarTabla(Table1);
    Table1->SetRange({TVarRec(m_albaran)}, {TVarRec(m_albaran)});
    Table1->First();
    // Run whatever the state of the totals button, because the note's weights included the rows
    // just removed.
    CalcularTotales();
}

// Picks a note from a search window. A cancelled search gives no array and changes nothing;
// picking the note already shown does not reload it.
void TfFACTEMPA::EditRangoDblClick(QObject *)
{
    if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
    const Variant elegido = fGENEINIC->BuscarRegistro(QStringLiteral("ALBARAN"), 0, QString());
    if (!elegido.isArray() || elegido.count() == 0) return;
    bool ok = false;
    const int nota = elegido[0].toString().trimmed().toInt(&ok);
    if (ok && nota != m_albaran) MostrarAlbaran(nota);
}

// A double click does one of two things: on the first column of a row being inserted it picks a
// line of the note, and on a row at rest it starts editing.
void TfFACTEMPA::DBGrid1DblClickFila(QObject *)
{
    const bool columnaLinea = DBGrid1->SelectedIndex() == 0;
    if (Table1->State() == TDataSetState::dsInsert && columnaLinea) {
        if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltro"));
        const Variant elegido =
            fGENEINIC->BuscarRegistroConFiltro(QStringLiteral("LALBARAN"), 0, QStringLiteral("NumeroAlbaran=") + QString::number(m_albaran), QString());
        // The key of the line picked: its note and its line.
        if (!elegido.isArray() || elegido.count() < 2) return;
        bool ok = false;
        const int linea = elegido[1].toString().trimmed().toInt(&ok);
        if (!ok) return;
        Table1->FieldByName(QStringLiteral("LineaAlbaran"))->SetAsInteger(linea);
        // Setting the field from code does not leave the column, so the quantity and packaging
        // look-up is called here directly.
        BuscarDatosColumna(QStringLiteral("LineaAlbaran"));
        return;
    }
    // A row already being edited needs nothing more, and an empty note has no row to edit.
    if (EnEdicion(Table1->State()) || TModuloDatos::EsTablaVacia(Table1)) return;
    try {
        // The key columns refuse, as typing in them does.
        Table1->Edit();
    } catch (const EAbort &) {
    }
}

// Inserts a row at the current position by taking over that row's number. With the cursor on row
// 3, the renumbering makes room and the new row is appended as 3.
void TfFACTEMPA::InsertarFila()
{
    if (EnEdicion(Table1->State())) Table1->Cancel();
    // With no rows there is no position to insert at, so the key does nothing.
    if (!ModuloDatos || TModuloDatos::EsTablaVacia(Table1)) return;
    // Read before the renumbering, after which the current row may carry another number.
    const int linea = Table1->FieldByName(QStringLiteral("Linea"))->AsInteger();
    // A renumbering that fails ends the insertion; going on would give two rows the same number.
    if (!ModuloDatos->InsertaLineaTablaOK(Table1, Table1->GetBookmark())) return;
    TModuloDatos::RefrescarTabla(Table1);
    Table1->SetRange({TVarRec(m_albaran)}, {TVarRec(m_albaran)});
    DBGrid1->setFocus();
    DBGrid1->SetSelectedIndex(0);
    Table1->Append();
    // A number above 0 makes Table1BeforePost keep it instead of giving the last one plus 1.
    Table1->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
    // Must follow Append, whose BeforeInsert handler sets it to 0. It tells the post handler to
    // come back to this row.
    m_lineaInsertada = linea;
}

// Prepares the listing's limits so that they select just this note, then opens the listing.
void TfFACTEMPA::pbImprimirClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    const QString nota = QString::number(m_albaran);
    DesdeAlbaranListaEmpaque = HastaAlbaranListaEmpaque = m_albaran;
    // Invoice limits this wide keep the invoice number from narrowing the choice of the note.
    DesdeFacturaListaEmpaque = 0;
    HastaFacturaListaEmpaque = 999999999;
    // Customer and dates are zeroed first, so that an earlier run's values do not remain when the
    // note is not found or has no date.
    DesdeClienteListaEmpaque = HastaClienteListaEmpaque = 0;
    DesdeFechaListaEmpaque = HastaFechaListaEmpaque = 0;
    if (auto a = almacen::Abrir(nullptr, QStringLiteral("SELECT CodigoCliente, Fecha FROM ALBARAN WHERE NumeroAlbaran = ") + nota); a && !a->Eof()) {
        DesdeClienteListaEmpaque = HastaClienteListaEmpaque = int(NumeroLeido(*a, "CodigoCliente"));
        if (const TField *f = a->FindField(QStringLiteral("Fecha")); f && !f->IsNull())
            DesdeFechaListaEmpaque = HastaFechaListaEmpaque = f->AsDateTime();
    }
    ImprimirDirectamente = false;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLPAQ"), QStringLiteral("fFACTLPAQ"), QStringLiteral("Create"));
}

// Opens the dispatch export with the note, its customer and its date filled in, for a user with
// the right to that program.
void TfFACTEMPA::pbExportar_EDIClick(QObject *)
{
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    if (!ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, TfODETEDES::TituloPrograma())) return;
    // The whole preset is renewed before filling, so fields not set below hold their defaults and
    // not an earlier run's values.
    PresetEDIExpediciones = TPresetEDIExpediciones();
    PresetEDIExpediciones.DesdeAlbaran = PresetEDIExpediciones.HastaAlbaran = m_albaran;
    if (auto a = almacen::Abrir(nullptr, QStringLiteral("SELECT CodigoCliente, Fecha FROM ALBARAN WHERE NumeroAlbaran = ")
                                             + QString::number(m_albaran));
        a && !a->Eof()) {
        // Customer and dates are set when the note is found; a note without a date leaves the
        // three date fields at their defaults.
        PresetEDIExpediciones.CodigoCliente = int(NumeroLeido(*a, "CodigoCliente"));
        if (const TField *f = a->FindField(QStringLiteral("Fecha")); f && !f->IsNull())
            PresetEDIExpediciones.DesdeFecha = PresetEDIExpediciones.HastaFecha = PresetEDIExpediciones.FechaLlegada = f->AsDateTime();
    }
    ModuloDatos->LlamarPrograma(QStringLiteral("TfODETEDES"), QStringLiteral("fODETEDES"), QStringLiteral("Create"));
}

// Prints the labels of one level: Contenedor, Envase or Articulo. The customer's label type for
// that level decides between the Odette run and the general label listing.
void TfFACTEMPA::ListarEtiquetas(const QString &Nivel)
{
    CursorEspera espera;
    // The level completes the column name: Envase reads TipoEtiquetaEnvase. It goes into the SQL
    // unquoted, so callers must pass one of the fixed words and not typed text.
    const QString tipo = almacen::PrimerValor(QStringLiteral("SELECT C.TipoEtiqueta") + Nivel
                                              + QStringLiteral(" FROM ALBARAN A INNER JOIN CLIENTE C ON C.Codigo = A.CodigoCliente WHERE A.NumeroAlbaran = ")
                                              + QString::number(m_albaran));
    // The Odette labels are a run of their own.
    if (tipo == QLatin1String("Odette")) {
        GenerarEtiquetasOdette(Nivel);
        return;
    }
    ModuloDatosRequerido("TModuloDatos.LlamarPrograma");
    DesdeAlbaranEtiquetasEmpaque = HastaAlbaranEtiquetasEmpaque = m_albaran;
    // For the three known levels exactly one of these flags is true, and setting all of them
    // clears the choice of an earlier run.
    PorContenedorEtiquetasEmpaque = Nivel == QLatin1String("Contenedor");
    PorEnvaseEtiquetasEmpaque = Nivel == QLatin1String("Envase");
    PorArticuloEtiquetasEmpaque = Nivel == QLatin1String("Articulo");
    ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLETQ"), QStringLiteral("fFACTLETQ"), QStringLiteral("Create"));
}
