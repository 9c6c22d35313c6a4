// TfPRESOPER: the operator's analysis groups, photo and moving activity, and the searches of the
// category and of a group.
#include "personnel/PRESOPER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/RejillaGruposAnalisis.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "personnel/PRIMMODU.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Image.h"
#include "platform/ui/MenuItem.h"

#include <QFileInfo>

bool TfPRESOPER::EsArchivoImagen(const QString &Path)
{
    const QString extension = QFileInfo(Path).suffix().toUpper();
    return extension == QLatin1String("BMP") || extension == QLatin1String("JPG") || extension == QLatin1String("JPEG")
           || extension == QLatin1String("PNG");
}

void TfPRESOPER::LimitarGrupos()
{
    if (!GATablas->Active()) return;
    const QString tabla = TModuloDatos::NombreTablaOriginal(Table1->TableName());
    const QString clave = CodigoOperarioTexto();
    GATablas->SetRange({TVarRec(tabla), TVarRec(clave)}, {TVarRec(tabla), TVarRec(clave)});
}

void TfPRESOPER::GATablasCalcFields()
{
    grupos_analisis::CalcularCampos(GATablas);
}

void TfPRESOPER::SeleccionMultipleGA1Click(QObject *)
{
    grupos_analisis::AlternarSeleccionMultiple(SeleccionMultipleGA1, DBGridGA, GATablas, CopiarGAsaotrosOperarios1,
                                               EliminarGAsenOperarios1);
}

void TfPRESOPER::CopiarGAsaotrosOperarios1Click(QObject *)
{
    grupos_analisis::CopiarSeleccionados(Table1, DBGridGA);
    LimitarGrupos();
}

void TfPRESOPER::EliminarGAsenOperarios1Click(QObject *)
{
    grupos_analisis::EliminarSeleccionados(Table1, DBGridGA);
    LimitarGrupos();
}

void TfPRESOPER::DBGridGADblClick(QObject *)
{
    grupos_analisis::ElegirGrupo(SeleccionMultipleGA1, DBGridGA, GATablas, QStringLiteral("Operario"));
}

void TfPRESOPER::EditCodigoCategoriaDblClick(QObject *)
{
    try {
        const Variant elegido = BuscarRegistro(QStringLiteral("CATEGORI"), 0, QString());
        if (!elegido.isArray() || elegido.count() == 0) return;
        if (!EnEdicion(Table1)) Table1->Edit();
        Table1->FieldByName(QStringLiteral("CodigoCategoria"))->SetValue(elegido[0]);
    } catch (const std::exception &) {
        // A failed search leaves the record as it was.
    }
}

void TfPRESOPER::MostrarActividadMovil()
{
    const QString codigo = CodigoOperarioTexto();
    if (codigo.isEmpty() || Table1->State() == TDataSetState::dsInsert) {
        EditActividadMovil->clear();
        return;
    }
    if (!MDPrimas) throw ENoDisponible(QStringLiteral("TMDPrimas.ActividadMovilOperario"));
    EditActividadMovil->setText(FormatFloat(QStringLiteral("#,###.##"), MDPrimas->ActividadMovilOperario(codigo.toInt(), Date())));
}

void TfPRESOPER::Table1AfterScroll()
{
    Foto->Clear();
    if (!Table1->Active() || Table1->IsEmpty() || CodigoOperarioTexto().isEmpty()) return;
    TModuloDatos::GetFotoEnBLOBTAB(QStringLiteral("OPERARIO"), CodigoOperarioTexto(), QStringLiteral("Foto"), Foto);
}

void TfPRESOPER::GuardarFoto(const QString &Path)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.SetFotoEnBLOBTAB"));
    if (CodigoOperarioTexto().isEmpty()) return;
    try {
        ModuloDatos->SetFotoEnBLOBTAB(QStringLiteral("OPERARIO"), CodigoOperarioTexto(), Foto, Path);
    } catch (const std::exception &) {
        // A file that is no readable picture leaves the stored photo.
        Table1AfterScroll();
    }
}

void TfPRESOPER::SoltarArchivos(const QList<QUrl> &Urls)
{
    for (const QUrl &url : Urls) {
        if (!url.isLocalFile()) continue;
        const QString archivo = url.toLocalFile();
        if (QFileInfo(archivo).isFile() && EsArchivoImagen(archivo)) GuardarFoto(archivo);
        return;
    }
}

void TfPRESOPER::Examinar1Click(QObject *)
{
    if (OpenDialog1->Execute()) GuardarFoto(OpenDialog1->FileName());
}

void TfPRESOPER::BorrarlaImagen1Click(QObject *)
{
    TModuloDatos::InicializaCampoControl(Foto);
    Foto->Clear();
    GuardarFoto(QString());
}
