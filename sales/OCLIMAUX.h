#pragma once
// TfOCLIMAUX: "Márgenes de Oferta", the margin lines of one customer offer (MARGNAUX rows whose
// document is the offer number) on the grid layout of the master-record template. Each line
// holds an expression over its own value (VARIABLE) and the offer's totals; "Actualizar
// márgenes" evaluates every line into its result and shows their sum as the offer's total
// margin. A result edited by hand stays out of the total until the next recomputation.
//
// The opener writes the unit variables below, creates the form, shows it modally and frees it.
#include "genew/dialogos/FormularioMaestro.h"

#include <QString>
#include <QStringList>

class TEdit;
namespace Ui {
class TfOCLIMAUX;
}

// The offer the form works on, as it was when the form was opened.
extern int MargenNumeroOferta;
extern QString MargenCodigoMargen;
extern QString MargenDescripcion;
extern double MargenSubtotal, MargenBaseImponible, MargenImpuestos, MargenTotalOferta;

class TfOCLIMAUX : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfOCLIMAUX(QObject *Owner = nullptr);
    ~TfOCLIMAUX() override;

    TEdit *EditNumeroOferta = nullptr, *EditCodigoMargen = nullptr, *EditDescripcionMargen = nullptr,
          *EditTotalMargenes = nullptr;
    TSpeedButton *pbActualizar = nullptr;

    // Asks, then evaluates every line and shows the new total.
    Q_INVOKABLE void pbActualizarClick(QObject *Sender);
    // The expression builder over the line's variables; its expression goes into the line.
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);
    // Every line's expression evaluated into its result.
    void RecalcularMargenes();
    // The sum of the offer's results in the total box.
    void MostrarTotalMargenes();
    // The offer number as the lines' document.
    static QString DocumentoOferta();
    // The variables of a line's expression: VARIABLE and the four totals, "name=value" lines.
    static QString VariablesLinea(double Variable);
    // The names the expression builder offers.
    static QStringList NombresVariables();

protected:
    void ValoresIniciales() override;

private:
    void Table1FilterRecord(TDataSet *DataSet, bool &Accept);
    Q_INVOKABLE void DocumentacionMargenesClick(QObject *Sender);

    Ui::TfOCLIMAUX *ui;
};
