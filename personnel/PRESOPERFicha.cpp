// TfPRESOPER: the operator's analysis groups, photo and moving activity, and the searches of the
// category and of a group.
#include "personnel/PRESOPER.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genebusc.h"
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
    QString categoria, descripcion;
    const QString codigo = GATablas->FieldByName(QStringLiteral("GrupoAnalisis"))->AsString();
    if (ModuloDatos && !codigo.isEmpty()) {
        const Variant valores =
            ModuloDatos->MirarRegistroSinTabla(QStringLiteral("GRANALIS"), codigo, QStringLiteral("CategoriaGrupo;Descripcion"));
        if (valores.isArray() && valores.count() >= 2) {
            categoria = valores[0].toString();
            descripcion = valores[1].toString();
        }
    }
    if (TField *c = GATablas->FindField(QStringLiteral("CategoriaGA"))) c->SetAsString(categoria);
    if (TField *d = GATablas->FindField(QStringLiteral("DescripcionGA"))) d->SetAsString(descripcion);
}

void TfPRESOPER::SeleccionMultipleGA1Click(QObject *)
{
    const bool activar = !SeleccionMultipleGA1->Checked();
    if (activar && EnEdicion(GATablas)) GATablas->Post();
    SeleccionMultipleGA1->SetChecked(activar);
    SeleccionMultipleGA1->SetCaption(activar ? QStringLiteral("Selección Múltiple de GA (Activada)")
                                             : QStringLiteral("Selección Múltiple de GA (Desactivada)"));
    DBGridGA->SetReadOnly(activar);
    TDBGridOptions opciones = DBGridGA->Options();
    opciones.setFlag(TDBGridOption::dgMultiSelect, activar);
    opciones.setFlag(TDBGridOption::dgEditing, !activar);
    DBGridGA->SetOptions(opciones);
    CopiarGAsaotrosOperarios1->SetEnabled(activar);
    EliminarGAsenOperarios1->SetEnabled(activar);
}

void TfPRESOPER::CopiarGAsaotrosOperarios1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.CopiarGAEnTabla"));
    ModuloDatos->CopiarGAEnTabla(Table1, DBGridGA);
    LimitarGrupos();
}

void TfPRESOPER::EliminarGAsenOperarios1Click(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EliminarGADeTabla"));
    ModuloDatos->EliminarGADeTabla(Table1, DBGridGA);
    LimitarGrupos();
}

void TfPRESOPER::DBGridGADblClick(QObject *)
{
    if (SeleccionMultipleGA1->Checked() || !ModuloDatos) return;
    const TField *campo = DBGridGA->SelectedField();
    if (!campo || campo->FieldName() != QLatin1String("GrupoAnalisis")) return;
    try {
        const Variant elegido = BuscarRegistroConFiltro(QStringLiteral("GRANALIS"), 1,
                                                        ModuloDatos->FiltroGrupoAnalisis(QStringLiteral("Operario")), QString());
        if (!elegido.isArray() || elegido.count() == 0) return;
        if (!EnEdicion(GATablas)) GATablas->Edit();
        GATablas->FieldByName(QStringLiteral("GrupoAnalisis"))->SetValue(elegido[0]);
    } catch (const std::exception &) {
        // A failed search leaves the row as it was.
    }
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
