// TfOCLIOFER: the costing of auxiliary routes: the amounts of operations and components, the
// computed fields of the route, the margin lines and their evaluation, the simulator and the
// cost price carried back to the offer line.
#include "sales/Ocliofer.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/DataSet.h"

double TfOCLIOFER::ImporteOperacionRutaAuxiliar(TDataSet *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.ImporteOperacionRutaAuxiliar"));
}

double TfOCLIOFER::PrecioComponenteRutaAuxiliar(const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.PrecioComponenteRutaAuxiliar"));
}

double TfOCLIOFER::TotalMargenesRutaAuxiliar()
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.TotalMargenesRutaAuxiliar"));
}

void TfOCLIOFER::CargarMargenesRutaAuxiliar(const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.CargarMargenesRutaAuxiliar"));
}

void TfOCLIOFER::RecalcularMargenesRutaAuxiliar()
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.RecalcularMargenesRutaAuxiliar"));
}

void TfOCLIOFER::pbRefrescar_MargenesClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.ActualizarMargenes"));
}

void TfOCLIOFER::pbRefrescar_MargenesSimpleClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.ActualizarMargenes"));
}

void TfOCLIOFER::pbAplicar_SimularClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.Simulador"));
}

void TfOCLIOFER::DBGrid5EditButtonClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfGENEEXPR"));
}

void TfOCLIOFER::Table11CalcFields() {}

void TfOCLIOFER::Table12CalcFields() {}

void TfOCLIOFER::Table14CalcFields() {}

void TfOCLIOFER::Table15BeforePost() {}

void TfOCLIOFER::Table11AfterPost() {}

void TfOCLIOFER::ActualizarPrecioCostoLineaDesdeRuta() {}
