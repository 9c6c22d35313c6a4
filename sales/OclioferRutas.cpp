// TfOCLIOFER: the auxiliary route of an offer line: its creation (empty, imported from a
// production route or copied from another auxiliary route), the copy of route tables and the
// deletion of a route with its rows.
#include "sales/Ocliofer.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfOCLIOFER::pbNuevo_CrearRutaAuxiliarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.CrearRutaAuxiliar"));
}

void TfOCLIOFER::pbEliminar2_RutaAuxiliarClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.EliminarRutaAuxiliar"));
}

void TfOCLIOFER::CrearRutaAuxiliar()
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.CrearRutaAuxiliar"));
}

void TfOCLIOFER::ImportarRutaProduccion(const QString &)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.ImportarRutaProduccion"));
}

void TfOCLIOFER::ImportarRutaAuxiliar(const QString &)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.ImportarRutaAuxiliar"));
}

void TfOCLIOFER::CopiarTablaRutaAuxiliar(const QString &, const QString &, const QString &, const QString &,
                                         const QString &, const QString &)
{
    throw ENoDisponible(QStringLiteral("TfOCLIOFER.CopiarTablaRutaAuxiliar"));
}

void TfOCLIOFER::Table11NewRecord() {}

void TfOCLIOFER::Table11BeforeDelete() {}
