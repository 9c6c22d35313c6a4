#pragma once
// TfPRESOPER: "Maestro de Operarios", the operators of OPERARIO on the master-record template
// in its record layout, with the operator's analysis groups (GRANTAB), photo (BLOBTAB, object
// "Foto"), moving activity from the bonus records, and the link to the operator calendar, which
// only the attendance program offers. Deleting an operator, or cancelling a new one, removes
// its associated rows; a deletion runs in one unit of work.
//
// Files: PRESOPER.cpp (controls, creation, host layout, posting, deleting, calendar),
// PRESOPERFicha.cpp (analysis groups, photo, moving activity and searches).
#include "genew/dialogos/FormularioMaestro.h"

#include <QList>
#include <QUrl>

class TDBEdit;
class TEdit;
class TImage;
class TKRMDataSource;
class TLabel;
class TOpenDialog;
class TPopupMenu;
class TTablaCamposCalculados;
namespace Ui {
class TfPRESOPER;
}

class TfPRESOPER : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfPRESOPER(QObject *Owner = nullptr);
    ~TfPRESOPER() override;

    TDBEdit *EditCodigo = nullptr, *EditNombre = nullptr, *EditCodigoCategoria = nullptr, *EditTarifaHoraria = nullptr,
            *EditNumeroTarjeta = nullptr, *EditCodigoUsuario = nullptr, *EditCodigoCalendario = nullptr;
    // The moving activity of the current operator at today's date.
    TEdit *EditActividadMovil = nullptr;
    TSpeedButton *pbCalendario_Operario = nullptr;
    TPanel *PanelFoto = nullptr;
    TImage *Foto = nullptr;
    TPopupMenu *PopupMenuFoto = nullptr, *PopupMenuGA = nullptr;
    TMenuItem *Examinar1 = nullptr, *BorrarlaImagen1 = nullptr, *SeleccionMultipleGA1 = nullptr,
              *CopiarGAsaotrosOperarios1 = nullptr, *EliminarGAsenOperarios1 = nullptr;
    TTablaCamposCalculados *GATablas = nullptr;
    TKRMDataSource *DSGATablas = nullptr;
    TKRMDBGrid *DBGridGA = nullptr;
    TOpenDialog *OpenDialog1 = nullptr;

    // A deletion is under way.
    bool EstaBorrandoDatos = false;

    // The pictures a drop or the file dialog may store: ".BMP", ".JPG", ".JPEG", ".PNG".
    static bool EsArchivoImagen(const QString &Path);
    // Stores the picture file as the current operator's photo and shows it; a file that is no
    // readable picture leaves the stored photo as it was.
    void GuardarFoto(const QString &Path);
    // The first dropped local picture file becomes the photo; other drops are ignored.
    void SoltarArchivos(const QList<QUrl> &Urls);

    Q_INVOKABLE void pbCalendario_OperarioClick(QObject *Sender);
    Q_INVOKABLE void Examinar1Click(QObject *Sender);
    Q_INVOKABLE void BorrarlaImagen1Click(QObject *Sender);
    Q_INVOKABLE void SeleccionMultipleGA1Click(QObject *Sender);
    Q_INVOKABLE void CopiarGAsaotrosOperarios1Click(QObject *Sender);
    Q_INVOKABLE void EliminarGAsenOperarios1Click(QObject *Sender);
    Q_INVOKABLE void EditCodigoCategoriaDblClick(QObject *Sender);
    Q_INVOKABLE void DBGridGADblClick(QObject *Sender);
    // Posts the record: a duplicate new key or an edited record that could not be updated is
    // cancelled with its warning; any other failure goes to the kernel's handler and the record
    // stays in editing. A posted new record starts the next one.
    void GrabarOperario();

protected:
    void EliminarRegistroActual() override;

private:
    void CrearControles();
    void AplicarPrograma();
    void Table1BeforePost();
    void Table1BeforeCancel();
    void Table1AfterScroll();
    void LimitarGrupos();
    void GATablasCalcFields();
    void MostrarActividadMovil();
    QString CodigoOperarioTexto() const;

    Ui::TfPRESOPER *ui = nullptr;
};
