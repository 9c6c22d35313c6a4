// TfCCOMRECE: the lines of a receipt: a new line, the completion of a line as it is typed, its
// post with its stock movement, consignment components and eco-tax lines, its deletion, and the
// grid's search aids. Not part of the program yet: each raises the not-available error.
#include "purchasing/CCOMRECE.h"

#include "genew/modulo/GeneinicExcepciones.h"

void TfCCOMRECE::Table2BeforeInsert()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2BeforeInsert"));
}

void TfCCOMRECE::Table2NewRecord()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2NewRecord"));
}

void TfCCOMRECE::Table2CodigoArticuloChange(TField *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2CodigoArticuloChange"));
}

void TfCCOMRECE::Table2CantidadChange(TField *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2CantidadChange"));
}

void TfCCOMRECE::Table2PrecioChange(TField *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2PrecioChange"));
}

void TfCCOMRECE::Table2Dto1Change(TField *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2Dto1Change"));
}

void TfCCOMRECE::Table2Dto2Change(TField *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2Dto2Change"));
}

void TfCCOMRECE::Table2Dto3Change(TField *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2Dto3Change"));
}

void TfCCOMRECE::Table2BeforeEdit()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2BeforeEdit"));
}

void TfCCOMRECE::Table2BeforePost()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2BeforePost"));
}

void TfCCOMRECE::Table2AfterPost()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2AfterPost"));
}

void TfCCOMRECE::Table2AfterCancel()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2AfterCancel"));
}

void TfCCOMRECE::Table2BeforeDelete()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2BeforeDelete"));
}

void TfCCOMRECE::Table2AfterDelete()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.Table2AfterDelete"));
}

void TfCCOMRECE::DBGrid1DblClick(QObject *)
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.DBGrid1DblClick"));
}

void TfCCOMRECE::CompletarLineaEntrada()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.CompletarLineaEntrada"));
}

bool TfCCOMRECE::EliminarMovimientoLinea()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.EliminarMovimientoLinea"));
}

bool TfCCOMRECE::InsertarMovimientoLinea()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.InsertarMovimientoLinea"));
}

bool TfCCOMRECE::TraspasarComponentesConsignacion()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.TraspasarComponentesConsignacion"));
}

bool TfCCOMRECE::EliminarMovimientosConsignacion()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.EliminarMovimientosConsignacion"));
}

bool TfCCOMRECE::RegenerarLineasImpuestoEcologico()
{
    throw ENoDisponible(QStringLiteral("TfCCOMRECE.RegenerarLineasImpuestoEcologico"));
}
