// The key of a work report, the link of a successor report to its predecessor, and the writing
// of a report at a free key.
#include "production/ProdmoduPartesClave.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "production/ProduccionSQL.h"

#include <cmath>

namespace partes {

ClaveParte ClaveDe(const TDataSet &Parte)
{
    const auto campo = [&Parte](const char *nombre) { return Parte.FieldByName(QString::fromLatin1(nombre)); };
    return {campo("CodigoOperario")->AsInteger(), campo("Fecha")->AsDateTime(), campo("Hora")->AsDateTime(),
            campo("NumeroParte")->AsInteger()};
}

QString CondicionClave(const ClaveParte &Clave)
{
    return QStringLiteral("CodigoOperario = ") + QString::number(Clave.operario) + QStringLiteral(" AND Fecha = ")
           + almacen::LiteralFecha(Clave.fecha) + QStringLiteral(" AND Hora = ") + almacen::LiteralFecha(Clave.hora)
           + QStringLiteral(" AND NumeroParte = ") + QString::number(Clave.numero);
}

namespace {

// The link columns each given the value naming the report of the key, joined by Union.
QString Enlace(const ClaveParte &Anterior, const QString &Union)
{
    return QStringLiteral("OperarioParteAnterior = ") + QString::number(Anterior.operario) + Union
           + QStringLiteral("FechaParteAnterior = ") + almacen::LiteralFecha(Anterior.fecha) + Union
           + QStringLiteral("HoraParteAnterior = ") + almacen::LiteralFecha(Anterior.hora) + Union
           + QStringLiteral("NumeroParteAnterior = ") + QString::number(Anterior.numero);
}

} // namespace

QString CondicionEnlace(const ClaveParte &Anterior)
{
    return Enlace(Anterior, QStringLiteral(" AND "));
}

QString ColumnasEnlace()
{
    return QStringLiteral("OperarioParteAnterior, FechaParteAnterior, HoraParteAnterior, NumeroParteAnterior");
}

QString ValoresEnlace(const ClaveParte &Anterior)
{
    return QString::number(Anterior.operario) + u',' + almacen::LiteralFecha(Anterior.fecha) + u','
           + almacen::LiteralFecha(Anterior.hora) + u',' + QString::number(Anterior.numero);
}

QString AsignacionesEnlace(const ClaveParte &Anterior)
{
    return Enlace(Anterior, QStringLiteral(", "));
}

TDateTime SegundosDespues(TDateTime Hora, int Segundos)
{
    return std::round(Hora * 86400.0 + Segundos) / 86400.0;
}

TDateTime SegundoSiguiente(TDateTime Hora)
{
    return SegundosDespues(Hora, 1);
}

almacen::Respuesta InsertarEnClaveLibre(TDateTime &Hora, int &Numero, bool Numerado,
                                        const std::function<almacen::Respuesta(TDateTime, int)> &Insertar)
{
    almacen::Respuesta r;
    for (int intento = 0; intento < kIntentosSiguiente; ++intento) {
        if (intento > 0 && !Numerado) Hora = SegundoSiguiente(Hora);
        if (Numerado) Numero = int(almacen::PrimerNumero(QStringLiteral("SELECT MAX(NumeroParte) FROM PARTE"))) + 1;
        r = Insertar(Hora, Numero);
        if (!r.fallo || !produccion::EsClaveDuplicada(r.texto)) break;
    }
    return r;
}

} // namespace partes
