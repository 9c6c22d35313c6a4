// The programmable listing's run ("Conforme"): the data set made ready in its mode, the
// printed fields marked, and the report TfGENELPRO previewed or printed, or the records
// exported to a spreadsheet. The dialog stays open for another run.
#include "genew/dialogos/Genecpro.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genelpro.h"
#include "genew/dialogos/ResultadoSQL.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/report/QuickRep.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/SpeedButton.h"

#include <QSpinBox>
#include <QTabWidget>

#include <memory>
#include <utility>

namespace {

// Tag of a field that is not printed. Chosen fields carry their position counted from 1, so the
// two stay distinct while fewer than 999 fields are chosen.
constexpr int kTagNoImpreso = 999;

// Table mode: while a run works on the sorted copy, the caller's data set and the grid wait;
// they come back on every path.
class EsperaTablaOrigen
{
public:
    EsperaTablaOrigen(TfGENECPRO &Dialogo) : m_dialogo(Dialogo) {}
    // Does nothing unless Suspender was called. The caller's data set goes back to DSAjustar
    // first, then its controls and the grid are enabled, and last the grid is rebuilt from the
    // list. Exceptions are caught because one leaving a destructor would end the program.
    ~EsperaTablaOrigen()
    {
        if (!m_activa) return;
        try {
            m_dialogo.DSAjustar->SetDataSet(m_datos);
        } catch (const std::exception &) {
        }
        // Pairs with the DisableControls of Suspender; without it the controls bound to this data
        // set would stay frozen.
        if (m_datos) m_datos->EnableControls();
        m_dialogo.DBGrid1->setEnabled(true);
        try {
            m_dialogo.SincronizarListaRejilla(QStringLiteral("De Lista a Rejilla"));
        } catch (const std::exception &) {
        }
    }
    void Suspender()
    {
        m_activa = true;
        // Has to be read before pbConformeClick points DSAjustar at Temporal, or the destructor
        // would have nothing to go back to.
        m_datos = m_dialogo.DSAjustar->DataSet();
        if (m_datos) m_datos->DisableControls();
        m_dialogo.DBGrid1->setEnabled(false);
    }
    EsperaTablaOrigen(const EsperaTablaOrigen &) = delete;
    EsperaTablaOrigen &operator=(const EsperaTablaOrigen &) = delete;

private:
    TfGENECPRO &m_dialogo;
    TDataSet *m_datos = nullptr;
    bool m_activa = false;
};

} // namespace

// Numbers the fields by their place in the selection: with Nombre and Codigo chosen in that order,
// Nombre gets 1, Codigo 2 and the remaining fields 999.
void TfGENECPRO::MarcarCamposImpresos(TDataSet *Datos)
{
    const QStringList elegidos = LBSeleccionado->Items();
    for (TField *f : Datos->Fields()) {
        f->SetTag(0);
        const qsizetype p = elegidos.indexOf(f->FieldName());
        f->SetTag(p < 0 ? kTagNoImpreso : int(p) + 1);
    }
}

void TfGENECPRO::pbConformeClick(QObject *)
{
    // Declared first so that it outlives every return below, and the caller's data set comes back
    // only after the report or the export has finished.
    EsperaTablaOrigen espera(*this);
    if (!ModoTabla()) {
        // 1.
        if (PageControl1->currentWidget() != PagAjustar && !PrepararConsulta()) return;
    } else {
        // 2.
        QWidget *anterior = PageControl1->currentWidget();
        if (anterior != PagAjustar) {
            if (anterior == PagSeleccionCampos) SincronizarListaRejilla(QStringLiteral("De Lista a Rejilla"));
            ActivarPagina(PagAjustar);
            if (!AplicarFiltrosTabla()) {
                ActivarPagina(PagSeleccionCampos);
                return;
            }
        }
        if (cbClasificado->Checked()) {
            // Columns rearranged in the grid are carried back to the list before the marking
            // below, which numbers the fields from the list.
            SincronizarListaRejilla(QStringLiteral("De Rejilla a Lista"));
            espera.Suspender();
            CrearTablaClasificada();
            // If the sorted copy did not open, the run goes on with the data set already there.
            if (Temporal->Active()) DSAjustar->SetDataSet(Temporal);
        }
        // The marking waits for the swap because tags belong to the field objects of one data set,
        // and the copy has its own. The filters are then applied again for the same reason.
        if (TDataSet *datos = DatosAjustar()) MarcarCamposImpresos(datos);
        if (!AplicarFiltrosTabla()) return;
    }
    TDataSet *datos = DatosAjustar();
    if (!datos) return;
    // 3.
    if (pbExcel_Exportar->isChecked()) {
        if (ModuloDatos) ModuloDatos->ExportarRegistrosAExcel(datos, nullptr, QStringLiteral("LISTPRG.XLS"), QString());
        return;
    }
    // 4.
    EjecutarListado();
}

void TfGENECPRO::EjecutarListado()
{
    auto listado = std::make_unique<TfGENELPRO>(nullptr);
    listado->NumeroColumnasFicha = NumeroColumnasFicha->value();
    listado->NumeroLineasMemoFicha = NumeroLineasMemoFicha->value();
    listado->EsFormatoFicha = FormatoFicha->Checked();
    listado->SepararPorPaginas = SepararPorPaginas->Checked();
    listado->QuickRep->SetDataSet(DatosAjustar());
    listado->QuickRep->SetReportTitle(Titulo->text());
    listado->TieneWordWrap = !LimitarPalabras->Checked();
    listado->ColumnasConTotales = QStringLiteral("Todas");
    listado->QuickRep->SetOrientation(cbApaisado->Checked() ? TPrinterOrientation::poLandscape
                                                            : TPrinterOrientation::poPortrait);
    listado->TamanioPagina = cbTamanio->Text();
    listado->LBFont = FuenteListado(DBGrid1->font());
    // Called after the dialog's own settings, so the caller's hook can override them before the
    // report runs.
    if (AlPrepararListado) AlPrepararListado(*listado);
    // Ownership of the report passes on here, so listado must not be used after this call.
    PrevisualizarOImprimirListado(std::move(listado), VisualizacionPrevia->Checked());
}
