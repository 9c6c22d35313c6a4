#pragma once
// TfCALICINC: "Consulta de Informes de No Conformidad", the non-conformity reports (NOCONFM)
// of the chosen number, date and document ranges, situations and types, read by one statement
// into the consultation frame's client data set. The related-document range (the document of
// the inspection an "II:" report names) is applied on the loaded rows; the rows sort by any
// column, total their quantity, print through the programmable listing and open in the entry
// form.
//
// The ranges reach the statement as checked whole numbers, dates and quoted texts; the types
// and situations only as the fixed names of their boxes.
#include "genew/dialogos/FormularioConsulta.h"

#include <QString>

class QCheckBox;
class TDBEdit;
class TEdit;
class TPanel;
namespace Ui {
class TfCALICINC;
}

class TfCALICINC : public TFormularioConsulta
{
    Q_OBJECT
public:
    explicit TfCALICINC(QObject *Owner = nullptr);
    ~TfCALICINC() override;

    static QString TituloPrograma();

    TEdit *EditDesdeInforme = nullptr, *EditHastaInforme = nullptr, *EditDesdeFecha = nullptr, *EditHastaFecha = nullptr,
          *EditDesdeDocumento = nullptr, *EditHastaDocumento = nullptr, *EditDesdeDocRelacionado = nullptr,
          *EditHastaDocRelacionado = nullptr;
    QCheckBox *Resueltos = nullptr, *NoResueltos = nullptr, *Inutilidad = nullptr, *Recuperable = nullptr, *Retenida = nullptr,
              *Normal = nullptr, *Improcedente = nullptr;
    TSpeedButton *pbAccederA_InformeInspeccion = nullptr;
    TPanel *EditTotalCantidad = nullptr;
    TDBEdit *EditNombreOperario = nullptr, *EditNombreOperarioComprob = nullptr;

    // The ranges, then a type and a situation ticked; warns on each failure.
    bool ValidacionOpcionesOK();
    // The statement of the options (they have passed the checks).
    QString SentenciaConsulta() const;
    // Applies the options and shows the rows in report-number order.
    Q_INVOKABLE void pbAplicarClick(QObject *Sender);
    Q_INVOKABLE void pbTotalesClick(QObject *Sender);
    // A situation or type box changed.
    Q_INVOKABLE void OpcionClick(QObject *Sender);

private:
    bool DocumentoRelacionadoEnRango(TDataSet *DataSet) const;
    void CalcularCampos(TDataSet *DataSet);

    Ui::TfCALICINC *ui;
};
