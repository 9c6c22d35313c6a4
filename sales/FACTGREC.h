#pragma once
// TfFACTGREC: "Generación de Albaranes de Recibos", delivery notes from customers' standing
// receipts (RECIBO). For each customer of the range, the analysis groups and the grouping
// chosen, one new note with one line per receipt of the ticked periodicities, each line with
// its stock movement. A customer's note, its lines and their movements are one unit of work.
//
// The opener shows it modally; after "&Conforme" UltimoAlbaranGenerado is the bookmark of the
// last note made (in ALBARAN's primary order) and UltimoNumeroAlbaran its number.
#include "platform/db/DbTypes.h"
#include "platform/ui/Form.h"

#include <QString>

class QCheckBox;
class TDBLookupComboBox;
class TEdit;
class TKRMDataSource;
class TKRMQuery;
class TKRMTable;
class TSpeedButton;
class TStatusBar;
namespace Ui {
class TfFACTGREC;
}

class TfFACTGREC : public TForm
{
    Q_OBJECT
public:
    explicit TfFACTGREC(QObject *Owner = nullptr);
    ~TfFACTGREC() override;

    static QString TituloPrograma() { return QStringLiteral("Generación de Albaranes de Recibos"); }

    TKRMTable *Serie = nullptr, *Agrupacion = nullptr, *Albaran = nullptr, *LAlbaran = nullptr;
    TKRMDataSource *DSSerie = nullptr, *DSAgrupacion = nullptr;
    TEdit *DesdeCliente = nullptr, *HastaCliente = nullptr, *FechaAlbaran = nullptr;
    TDBLookupComboBox *EditSerie = nullptr, *EditTipoAgrupacion = nullptr;
    QCheckBox *GenerarMensual = nullptr, *GenerarTrimestral = nullptr, *GenerarSemestral = nullptr, *GenerarAnual = nullptr;
    TSpeedButton *pbRangoGruposAnalisis = nullptr, *pbConforme = nullptr, *pbCancelar = nullptr;
    TStatusBar *StatusBar1 = nullptr;

    bool Procesando = false;
    QString GruposAnalisisSeleccionados;
    TBookmark UltimoAlbaranGenerado;
    int UltimoNumeroAlbaran = 0;

    // Validates and generates; the dialog closes with OK only after a generation.
    Q_INVOKABLE void pbConformeClick(QObject *Sender);
    Q_INVOKABLE void pbCancelarClick(QObject *Sender);
    Q_INVOKABLE void pbRangoGruposAnalisisClick(QObject *Sender);
    // Whether a receipt of that periodicity is billed with the ticked boxes.
    bool ReciboPasaFiltro(const QString &Periodicidad) const;

private:
    // One customer's note and lines in one unit of work; false when the customer was skipped.
    bool GenerarAlbaranCliente(const TKRMQuery &Cliente);
    // Posts the new header, offering a new number on a key violation (at most ten times);
    // false, the header cancelled, when the user declines or the numbers run out.
    bool GrabarCabecera();
    // Posts the new line; false, the line and its movement removed, when it fails.
    bool GrabarLinea();
    void LAlbaranBeforePost();

    Ui::TfFACTGREC *ui;
    int m_movimientoLinea = 0;
};
