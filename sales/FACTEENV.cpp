// TfFACTEENV: the note and its lines, the packages of each line, the totals kept in the note's
// NumeroBultos, and the shipping-label listing of the note.
#include "sales/FACTEENV.h"

#include "sales/Factleen.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/RejillaSelectorPedidos.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiCursorEspera.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"

#include "ui_FACTEENV.h"

#include <QLabel>

// Shows one delivery note with its lines and keeps the note's package count in step with the
// packages typed on each line. Loading finds the note, limits the lines to it and adds them up;
// posting a line adds them up again and writes the sum to the note. The count can also be typed in
// the header, and it then holds until the next posted line replaces it. Both tables have to be
// open before a note is loaded, which the constructor sees to.
int NumeroAlbaranEtiquetasEnvio = 0;

TfFACTEENV::TfFACTEENV(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild), ui(new Ui::TfFACTEENV)
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("fFACTEENV"));
    EditNumeroAlbaran = ui->EditNumeroAlbaran;
    EditNumeroBultos = ui->EditNumeroBultos;
    EditFecha = ui->EditFecha;
    EditCodigoCliente = ui->EditCodigoCliente;
    EditNombre = ui->EditNombre;
    EditSuPedido = ui->EditSuPedido;
    EditTipoEmbalaje = ui->EditTipoEmbalaje;
    EditPesoNeto = ui->EditPesoNeto;
    EditPesoBruto = ui->EditPesoBruto;
    DBGrid1 = ui->DBGrid1;
    LabelTotalCantidad = ui->LabelTotalCantidad;
    LabelTotalBultos = ui->LabelTotalBultos;
    pbAplicar = ui->pbAplicar;
    pbEtiquetas = ui->pbEtiquetas;
    pbSalir = ui->pbSalir;

    // The two tables are ensured before the datasets that open them are set up.
    CrearTablasQueFaltan({"ALBARAN", "LALBARAN"});
    Albaran = new TKRMTable(this);
    Albaran->setObjectName(QStringLiteral("Albaran"));
    Albaran->SetTableName(QStringLiteral("ALBARAN"));
    DSAlbaran = new TKRMDataSource(this);
    DSAlbaran->setObjectName(QStringLiteral("DSAlbaran"));
    DSAlbaran->SetDataSet(Albaran);
    LAlbaran = new TKRMTable(this);
    LAlbaran->setObjectName(QStringLiteral("LAlbaran"));
    LAlbaran->SetTableName(QStringLiteral("LALBARAN"));
    DSLAlbaran = new TKRMDataSource(this);
    DSLAlbaran->setObjectName(QStringLiteral("DSLAlbaran"));
    DSLAlbaran->SetDataSet(LAlbaran);

    for (TDBEdit *e : {EditFecha, EditCodigoCliente, EditNombre, EditSuPedido, EditTipoEmbalaje, EditPesoNeto, EditPesoBruto}) {
        e->SetDataSource(DSAlbaran);
        // The field name is the control's name without its first four letters: EditFecha shows
        // Fecha. Renaming one of these controls therefore changes the field it is bound to.
        e->SetDataField(e->objectName().mid(4));
        e->SetReadOnly(true);
    }
    // Set on opening, when the fields can be looked up; a column that is missing or not numeric is
    // passed over.
    Albaran->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"NumeroBultos", "PesoNeto", "PesoBruto"})
            if (auto *f = dynamic_cast<TNumericField *>(Albaran->FindField(QString::fromLatin1(c)))) f->SetDisplayFormat(QStringLiteral("#,###.##"));
    };
    // Lines can be neither added nor removed here; only their packages change.
    LAlbaran->BeforeInsert = [](TDataSet *) { throw EAbort(); };
    LAlbaran->BeforeDelete = [](TDataSet *) { throw EAbort(); };
    LAlbaran->AfterPost = [this](TDataSet *) { LAlbaranAfterPost(); };
    // NumeroBultos is left out of this list on purpose of the grid: it is the column the user
    // fills in.
    LAlbaran->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"Linea", "CodigoAlmacenSalida", "CodigoArticulo", "Descripcion", "Cantidad"})
            if (TField *f = LAlbaran->FindField(QString::fromLatin1(c))) f->SetReadOnly(true);
    };

    DBGrid1->SetDataSource(DSLAlbaran);
    RejillaSelectorOpcionesLineas(DBGrid1);
    RejillaSelectorColumnas(DBGrid1, {{"Linea", "Lin", 36, true},
                                      {"CodigoAlmacenSalida", "AS", 36, true},
                                      {"CodigoArticulo", "Artículo", 110, true},
                                      {"Descripcion", "Descripción", 240, true},
                                      {"Cantidad", "Cantidad", 70, true},
                                      {"NumeroBultos", "Nº Bultos", 70, false}});

    pbAplicar->OnClick = [this](QObject *s) { pbAplicarClick(s); };
    pbEtiquetas->OnClick = [this](QObject *s) { pbEtiquetasClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    EditNumeroBultos->OnExit = [this](QObject *s) { EditNumeroBultosExit(s); };
    SetKeyPreview(true);
    OnKeyDown = [](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC) fGENEINIC->FormKeyDownStandard(s, k, m);
    };
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC && IntroComoTabulador) fGENEINIC->FormKeyPressStandard(s, k);
    };
    // The form is destroyed on closing, so the next opening runs the constructor again and takes a
    // new starting note.
    OnClose = [](QObject *, TCloseAction &a) { a = TCloseAction::caFree; };

    Create();
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    // Opens what AbrirTablasForm left closed, or everything when there is no kernel form.
    if (!Albaran->Active()) Albaran->Open();
    if (!LAlbaran->Active()) LAlbaran->Open();
    if (NumeroAlbaranEtiquetasEnvio != 0) EditNumeroAlbaran->SetText(QString::number(NumeroAlbaranEtiquetasEnvio));
    // Reset once taken, so a later form does not start on this note by accident.
    NumeroAlbaranEtiquetasEnvio = 0;
    pbEtiquetas->setFocus();
    // Comes last because it reads the number box and needs both tables open and the handlers in
    // place.
    CargarAlbaranEtiquetasEnvio();
}

TfFACTEENV::~TfFACTEENV()
{
    delete ui;
}

// Moves the form to the typed note, then rebuilds all that depends on it: the line range, the
// header count and the totals.
void TfFACTEENV::CargarAlbaranEtiquetasEnvio()
{
    CursorEspera espera;
    // A range left on the table would hide other notes, and FindKey searches by the index in
    // force, so both are set before the search.
    Albaran->CancelRange();
    Albaran->SetIndexName(TModuloDatos::IndexNameReal(Albaran, QString()));
    int numero = 0;
    // Text that is not a whole number starts no search, and the note where the table stands is
    // kept.
    if (TryStrToInt(EditNumeroAlbaran->Text().trimmed(), numero)) Albaran->FindKey({Variant(numero)});
    // The lines follow the note shown.
    const int mostrado = Albaran->IsEmpty() ? 0 : Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger();
    // Both ends are the same number, so just that note's lines remain; with no notes the range is
    // 0 to 0.
    LAlbaran->SetRange({TVarRec(mostrado)}, {TVarRec(mostrado)});
    MostrarBultosCabecera();
    TotalizarBultosEtiquetasEnvio();
    LAlbaran->First();
}

// The count's box is a plain edit, not bound to the table, so it must be refilled by hand after a
// load or a post. A null count shows as blank, not as 0.
void TfFACTEENV::MostrarBultosCabecera()
{
    const TField *f = Albaran->Active() && !Albaran->IsEmpty() ? Albaran->FindField(QStringLiteral("NumeroBultos")) : nullptr;
    EditNumeroBultos->SetText(f && !f->IsNull() ? f->AsString() : QString());
}

// Adds up the lines in range: quantities 10 and 5 with 2 and 1 packages give 15 and 3. The sums
// start from zero, so an empty note shows zero totals.
void TfFACTEENV::TotalizarBultosEtiquetasEnvio()
{
    m_totalCantidad = m_totalBultos = 0;
    if (LAlbaran->Active() && !Albaran->IsEmpty()) {
        // The walk moves the table's cursor: the bookmark brings it back, and the disabled
        // controls keep the grid from scrolling along.
        const TBookmark marca = LAlbaran->GetBookmark();
        LAlbaran->DisableControls();
        for (LAlbaran->First(); !LAlbaran->Eof(); LAlbaran->Next()) {
            m_totalCantidad += LAlbaran->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
            m_totalBultos += LAlbaran->FieldByName(QStringLiteral("NumeroBultos"))->AsFloat();
        }
        if (!marca.isEmpty() && LAlbaran->BookmarkValid(marca)) LAlbaran->GotoBookmark(marca);
        LAlbaran->EnableControls();
    }
    LabelTotalCantidad->setText(FormatFloat(PlantillasNumericas[1], m_totalCantidad) + u' ');
    LabelTotalBultos->setText(FormatFloat(PlantillasNumericas[1], m_totalBultos) + u' ');
}

// Carries the new package sum to the note. It replaces a count typed in the header: with 5 typed
// and lines adding up to 3, the note holds 3 after the post.
void TfFACTEENV::LAlbaranAfterPost()
{
    // Taken before the totals and the note's post, so that the last line here can return to the
    // row just posted.
    const Variant linea = LAlbaran->FieldByName(QStringLiteral("Linea"))->Value();
    TotalizarBultosEtiquetasEnvio();
    try {
        Albaran->Edit();
        Albaran->FieldByName(QStringLiteral("NumeroBultos"))->SetAsFloat(m_totalBultos);
        Albaran->Post();
    } catch (const std::exception &) {
        // Edit itself may have failed, so the state is checked; a note left in edit would hold up
        // the next change.
        if (EnEdicion(Albaran->State())) Albaran->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡ No se ha grabado el albarán !"));
    }
    MostrarBultosCabecera();
    LAlbaran->Locate(QStringLiteral("Linea"), linea, {});
}

// Writes the typed count to the note alone; the packages on the lines are not spread or altered.
void TfFACTEENV::EditNumeroBultosExit(QObject *)
{
    if (!Albaran->Active() || Albaran->IsEmpty()) return;
    const double bultos = ConvertirTextoEnReal(EditNumeroBultos->Text(), QString());
    try {
        Albaran->Edit();
        Albaran->FieldByName(QStringLiteral("NumeroBultos"))->SetAsFloat(bultos);
        Albaran->Post();
    } catch (const std::exception &) {
        if (EnEdicion(Albaran->State())) Albaran->Cancel();
        MensajeSegunSilencio(QStringLiteral("¡ No se ha grabado el albarán !"));
    }
}

void TfFACTEENV::pbAplicarClick(QObject *)
{
    // A rejected number leaves the shown note and its totals untouched.
    if (!ValidarEntero(EditNumeroAlbaran->Text().trimmed(), QStringLiteral("Nº Albarán"))) return;
    CargarAlbaranEtiquetasEnvio();
}

void TfFACTEENV::pbEtiquetasClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    const int numero = Albaran->Active() && !Albaran->IsEmpty() ? Albaran->FieldByName(QStringLiteral("NumeroAlbaran"))->AsInteger() : 0;
    // Both limits are set before the call because the listing is opened by its class name and gets
    // no note as an argument; the equal limits make a range of one note, or 0 to 0 when none is
    // shown.
    DesdeAlbaranEtiquetasEnvio = HastaAlbaranEtiquetasEnvio = numero;
    ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTLEEN"), QStringLiteral("fFACTLEEN"), QStringLiteral("Create"));
}

void TfFACTEENV::pbSalirClick(QObject *)
{
    Close();
}
