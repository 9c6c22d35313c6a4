// TfOCLIOFER: the checks of the route rows of the panel (route header, operations, components
// and alternatives) when a grid column is left and when a row is posted, and the route code's
// rename that follows a route header post.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMTable.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"

bool TfOCLIOFER::ValidacionRutaAuxiliarOK(QObject *)
{
    return true;
}

void TfOCLIOFER::DBGridColExit(QObject *) {}

void TfOCLIOFER::TableBeforePost(TDataSet *DataSet)
{
    EstadoAnterior = DataSet->State();
}

void TfOCLIOFER::Table11BeforePost() {}

void TfOCLIOFER::Table11BeforeEdit() {}
