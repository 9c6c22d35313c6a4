// The carriage terms of a customer and the header's carriage and net weight of sales documents.
#include "sales/VentasPortes.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/Field.h"
#include "platform/rtl/FormatFloat.h"
#include "warehouse/AlmamoduSQL.h"

#include <cmath>

namespace ventas {

namespace {

// An amount as the regional settings write it (what EditarRegistro reads back).
QString TextoRegional(double Valor)
{
    // Infinity and NaN have no regional notation, so they become empty text instead of a word that
    // could not be read back as a number.
    return std::isfinite(Valor) ? FormatFloat(QString(), Valor) : QString();
}

} // namespace

PortesCliente LeerPortesCliente(int CodigoCliente)
{
    PortesCliente p;
    auto q = almacen::Abrir(nullptr, QStringLiteral("SELECT Codigo, PortesPagadosDesde, TipoPortes FROM CLIENTE WHERE Codigo = ")
                                         + QString::number(CodigoCliente));
    // A query that did not open and an unknown customer both return the defaults, so the caller
    // cannot tell them apart from a customer without terms.
    if (!q || q->Eof()) return p;
    p.Tipo = q->FieldByName(QStringLiteral("TipoPortes"))->AsString().trimmed();
    p.PagadosDesde = q->FieldByName(QStringLiteral("PortesPagadosDesde"))->AsFloat();
    return p;
}

bool ReasignarPortes(TKRMTable *Cabecera, const QString &Posicion, const QString &Tipo, double Importe)
{
    // A missing data module is an exception, while a refused write is a message and false; callers
    // have to expect both.
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistro"));
    // Field names and values are two semicolon lists in the same order, so type and amount go in
    // one write and neither changes without the other. Tipo must therefore not contain a
    // semicolon.
    if (ModuloDatos->EditarRegistro(Cabecera, Posicion, QStringLiteral("TipoPortes;ImportePortes"),
                                    Tipo + u';' + TextoRegional(Importe)))
        return true;
    MensajeSegunSilencio(QStringLiteral("¡El tipo de portes no ha sido reasignado!"));
    return false;
}

bool AsignarPesoNeto(TKRMTable *Cabecera, const QString &Posicion, double Peso)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.EditarRegistro"));
    // A weight that is not finite is sent as empty text, not as 0.
    if (ModuloDatos->EditarRegistro(Cabecera, Posicion, QStringLiteral("PesoNeto"), TextoRegional(Peso))) return true;
    MensajeSegunSilencio(QStringLiteral("¡El peso neto no ha sido calculado!"));
    return false;
}

} // namespace ventas
