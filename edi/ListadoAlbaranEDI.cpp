// TListadoAlbaranEDI: the frame of the delivery-note listings by packing list: creation with the
// preset range, the checks' common part, the run and the header rows of the range.
#include "edi/ListadoAlbaranEDI.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelimp.h"
#include "genew/dialogos/ListadoDocumentoComun.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicTablasQueFaltan.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StatusBar.h"
#include "warehouse/AlmamoduSQL.h"

#include <QCoreApplication>
#include <QLineEdit>

using listado_documento::EscribirColumna;

// Lists one document per delivery note of a typed number range and leaves the columns of headers
// and lines to the derived form. Crear wires controls that the derived form has already assigned
// to the shared members, so it has to run after that. pbListarClick describes a run through
// callbacks for checks, row count and filling, and hands it to the print engine's helper.
// RellenarCabeceras then walks the notes and calls the derived form for each header and its lines.
// Listando guards the window during a run, and ListadoCancelado stops the walk between two notes.
TListadoAlbaranEDI::TListadoAlbaranEDI(QObject *Owner) : TForm(Owner, TFormStyle::fsMDIChild)
{
}

TListadoAlbaranEDI::~TListadoAlbaranEDI() = default;

// The order counts: the full range is typed first, a preset then replaces it, and the direct
// listing comes last, when formats and range are both in place.
void TListadoAlbaranEDI::Crear(const QString &Titulo, const QString &TipoDocumento, TPresetListadoAlbaran &Preset)
{
    StatusBar1->SetSimplePanel(true);
    Impreso = listado_documento::CrearFormatosImpreso(this, EditFormatoImpreso, QStringLiteral("DSImpreso"), DSImpreso);
    // Nine characters keep a typed bound inside an int: the largest, 999999999, is below
    // 2147483647, so toInt in Desde and Hasta cannot overflow.
    DesdeAlbaran->setMaxLength(9);
    HastaAlbaran->setMaxLength(9);
    DesdeAlbaran->setText(QStringLiteral("0"));
    HastaAlbaran->setText(QStringLiteral("999999999"));
    VisualizacionPrevia->setChecked(true);
    pbListar->OnClick = [this](QObject *s) { pbListarClick(s); };
    pbSalir->OnClick = [this](QObject *s) { pbSalirClick(s); };
    FijarTamanoDelDiseno();
    SetKeyPreview(true);
    OnActivate = [this](QObject *) { update(); };
    // The filling pumps events, so a click on pbSalir can arrive in the middle of a run; the close
    // is refused while Listando is up.
    OnCloseQuery = [this](QObject *, bool &puede) { puede = !Listando; };
    OnClose = [this](QObject *, TCloseAction &a) { listado_documento::CerrarListado(Listando, a); };
    OnKeyDown = listado_documento::TeclaAbajoEstandar;
    OnKeyPress = [](QObject *s, QChar &k) {
        if (fGENEINIC) fGENEINIC->FormKeyPressStandard(s, k);
    };

    setWindowTitle(Titulo);
    resize(width(), PanelControl->y() + PanelControl->height() + AlturaExtraVentana + StatusBar1->height());
    CrearTablasQueFaltan({"IMPRESO", "ALBARAN", "LALBARAN", "LPACKING", "ENVASE", "CLIENTE", "ARTICULO", "TRANSPRT", "PEDIDO",
                          "DELINS", "LDELINS"});
    if (fGENEINIC) fGENEINIC->AbrirTablasForm(this);
    const QString filtro = QStringLiteral("   WHERE TipoDocumento = ") + Entrecomillar(TipoDocumento);
    listado_documento::CargarFormatosImpreso(Impreso, EditFormatoImpreso, filtro, filtro, QString());
    // One nonzero bound is enough for the preset to replace both defaults: 0 and 500 lists from 0
    // to 500. The caller's struct is reset here, so the next listing opened without a preset
    // starts from the full range.
    if (Preset.DesdeAlbaran != 0 || Preset.HastaAlbaran != 0) {
        DesdeAlbaran->setText(QString::number(Preset.DesdeAlbaran));
        HastaAlbaran->setText(QString::number(Preset.HastaAlbaran));
        Preset = TPresetListadoAlbaran();
    }
    Listando = false;
    listado_documento::ListarDirectamenteAlCrear(this, VisualizacionPrevia, [this] { pbListarClick(pbListar); });
}

void TListadoAlbaranEDI::pbSalirClick(QObject *)
{
    Close();
}

int TListadoAlbaranEDI::Desde() const
{
    return DesdeAlbaran->text().trimmed().toInt();
}

int TListadoAlbaranEDI::Hasta() const
{
    return HastaAlbaran->text().trimmed().toInt();
}

void TListadoAlbaranEDI::MensajeEstado(const QString &Texto)
{
    listado_documento::MensajeEstado(StatusBar1, Texto);
}

// The count and the filling each read the edits anew through Desde and Hasta; no copy of the range
// is kept in the run.
void TListadoAlbaranEDI::pbListarClick(QObject *)
{
    listado_documento::TListado listado(VisualizacionPrevia, EditFormatoImpreso, ImpresoraIncondicional);
    listado.Validar = [this] { return ValidacionDatosOK(); };
    // The range holds no note: nothing to list.
    listado.HayDatos = [this] {
        // Both bounds are inclusive, as in the query of RellenarCabeceras. The two conditions must
        // stay alike, or a range could pass this count and then give no header. The bounds are
        // ints turned back into text, so the typed text itself does not reach the SQL.
        if (almacen::PrimerNumero(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran >= ") + QString::number(Desde())
                                  + QStringLiteral(" AND NumeroAlbaran <= ") + QString::number(Hasta()))
            != 0)
            return true;
        MensajeInformacionSegunSilencio(QStringLiteral("No existen datos para listar."));
        return false;
    };
    listado.ScriptTemporal = ScriptCabeceras();
    listado.Lineas(ScriptLineas(), QStringLiteral("NumeroAlbaran;Linea"), QStringLiteral("NumeroAlbaran"));
    listado.Rellenar = [this](TfGENELIMP &Motor) { RellenarCabeceras(Motor); };
    // A listing stopped by Escape prints nothing rather than part of the notes.
    listado.Imprimir = [] { return !ListadoCancelado; };
    listado_documento::Listar(this, StatusBar1, Listando, listado);
}

void TListadoAlbaranEDI::RellenarCabeceras(TfGENELIMP &Motor)
{
    TKRMTable *cab = Motor.Temporal;
    cab->EmptyTable();
    Motor.LTemporal->EmptyTable();
    // A flag left up by an earlier stopped run would end this one at its first note.
    ListadoCancelado = false;
    auto albaranes = almacen::Abrir(nullptr, QStringLiteral("SELECT * FROM ALBARAN WHERE NumeroAlbaran >= ") + QString::number(Desde())
                                                 + QStringLiteral(" AND NumeroAlbaran <= ") + QString::number(Hasta())
                                                 + QStringLiteral(" ORDER BY NumeroAlbaran"));
    if (!albaranes) return;
    for (; !albaranes->Eof(); albaranes->Next()) {
        // Lets waiting key presses through, so that Escape can raise the flag tested next.
        QCoreApplication::processEvents();
        if (ListadoCancelado) break;
        cab->Append();
        EscribirColumna(cab, QStringLiteral("NumeroAlbaran"), albaranes->FieldByName(QStringLiteral("NumeroAlbaran"))->Value());
        EscribirColumna(cab, QStringLiteral("NumeroCopias"), Variant(1));
        // The derived form writes its columns while the appended row is still open, so it must not
        // post it. The lines follow the Post, when their header is already in the table.
        RellenarCabecera(cab, *albaranes);
        cab->Post();
        RellenarLineas(Motor, *albaranes);
    }
}
