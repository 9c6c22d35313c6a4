#pragma once
// TfFACTEMPA: "Introducción de Lista de Empaque", the packing list (LPACKING) of one delivery
// note on the grid layout of the master-record template: the rows typed one after another with
// their look-ups of the note line, the article and the packaging, the automatic generation
// from the note's lines, the recalculation of weights and label counts into the note header,
// the deletion by a range of note lines, and the listing and label runs of the note.
//
// The opener sets NumeroAlbaranListaEmpaque to the note to show before creating the form.
#include "genew/dialogos/FormularioMaestro.h"

#include <QString>

#include <functional>

class TEdit;
class TTablaCamposCalculados;
namespace Ui {
class TfFACTEMPA;
}

// The note the next packing-list form shows; 0: the first note. The form resets it.
extern int NumeroAlbaranListaEmpaque;

class TfFACTEMPA : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfFACTEMPA(QObject *Owner = nullptr);
    ~TfFACTEMPA() override;

    static QString TituloPrograma() { return QStringLiteral("Introducción de Lista de Empaque"); }
    // Opens the form on a note by its class, when the user may run it; nullptr otherwise.
    static TfFACTEMPA *AbrirListaEmpaque(int NumeroAlbaran);

    TTablaCamposCalculados *LPacking = nullptr;
    TEdit *EditRango = nullptr;
    TSpeedButton *pbAplicar = nullptr, *pbTotales = nullptr, *pbImprimir = nullptr, *pbImprimir3_EtiquetasContenedor = nullptr,
                *pbImprimir4_EtiquetasEnvase = nullptr, *pbImprimir5_EtiquetasArticulo = nullptr, *pbExportar_EDI = nullptr,
                *pbImprimir2_AlbaranEDI = nullptr, *pbImprimir6_AvisoTransportista = nullptr, *pb_FTP = nullptr;

    // The note shown; 0 when none.
    int NumeroAlbaran() const { return m_albaran; }
    // Shows the packing list of the note; false (after a warning) when the note does not exist.
    bool MostrarAlbaran(int Numero);
    // The header of the shown note as the form displays it, by field name.
    QString Cabecera(const QString &Campo) const;

    // The automatic generation: only on a note without packing rows.
    void pbAplicarClick(QObject *Sender);
    // The recalculation of weights and labels, when the totals button is pressed.
    void CalcularTotales();
    void pbTotalesClick(QObject *Sender);
    // The look-ups run when the grid column of `Campo` is left while the row is edited.
    void BuscarDatosColumna(const QString &Campo);
    // Deletion of the rows of a range of note lines, after the questions.
    void EliminarPorLineas(QObject *Sender);
    // The listing and label buttons.
    void pbImprimirClick(QObject *Sender);
    void ListarEtiquetas(const QString &Nivel);
    // The dispatch EDI export opened on this note, for a user with its right.
    void pbExportar_EDIClick(QObject *Sender);
    // A double click on the note number: the record search on ALBARAN; the note picked is shown.
    void EditRangoDblClick(QObject *Sender);
    // A double click on a row: editing starts; on the note-line column of a new row the search
    // on the note's lines puts the line picked into the row.
    void DBGrid1DblClickFila(QObject *Sender);
    // The Insert key: the rows from the current one on move one number up and a new row takes
    // the freed number; once posted the grid returns to it.
    void InsertarFila();
    // The memo of a label number as its cell shows it: its first line, "..." after it when
    // there are more.
    static QString TextoEtiqueta(const QString &Memo);

    // ---- Odette labels (FACTEMPAOdette.cpp) ---------------------------------------------------
    // The state of one run: the next label number, the first and last made, and the label's
    // weights, quantity and count text.
    struct TEstadoOdette
    {
        int NumeroEtiqueta = 0, PrimeraEtiqueta = 0, UltimaEtiqueta = 0;
        double PesoNeto = 0, PesoBruto = 0, Cantidad = 0;
        QString NumeroBultos;
    };
    TEstadoOdette Odette;
    // The label run of a level ("Contenedor", "Envase", "Articulo") on the shown note: the
    // labels numbered from PARAODET.ContadorEtiquetas under the named lock "Etiquetas Odette",
    // one ODETTE row each, the numbers written back into the packing rows; then the listing.
    void GenerarEtiquetasOdette(const QString &Nivel);
    // Appends and posts the ODETTE row of the current label number for the note line.
    void GrabarEtiquetaOdette(int NumeroAlbaran, int LineaAlbaran);
    // The Odette label listing on the run's labels.
    void ListarEtiquetasOdette();
    // The label's reference option for the customer's option and the article's agreed quality.
    static QString OpcionReferenciaOdette(const QString &OpcionCliente, const QString &CalidadConcertada);
    // The label's lot option: the customer-article agreement's, else by the customer's option and quality.
    static QString OpcionLoteOdette(const QString &LoteEspecificacion, const QString &OpcionCliente,
                                    const QString &CalidadConcertada);

private:
    void Table1CalcFields();
    void Table1BeforePost();
    void Table1AfterPost();
    void Table1AfterDelete();
    void DBGrid1ColExit(QObject *Sender);
    void LeerCabecera();
    void ValoresPorDefecto() override;
    void SiguienteFila() override;
    // Makes `Cantidad` labels for the note line under the named lock, each number handed to
    // `Escribir` for the packing row; the counter is stored back after the group.
    void GrupoEtiquetasOdette(int Cantidad, int NumeroAlbaran, int LineaAlbaran, const std::function<void(const QString &)> &Escribir);

    Ui::TfFACTEMPA *ui;
    int m_albaran = 0;
    TDataSetState m_estadoPrevio = TDataSetState::dsInactive;
    // The number of the row the Insert key freed, while that row is being added; 0 otherwise.
    int m_lineaInsertada = 0;
    // An inserted row was just posted: the grid stays on it, no next row is appended.
    bool m_sinFilaSiguiente = false;
};
