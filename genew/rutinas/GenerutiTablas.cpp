#include "genew/rutinas/GenerutiTablas.h"

#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <array>

namespace {

const std::array<const char *, 12> kTablasGenerales = {
    "EMPRESA", "USUARIO", "CONFAPLI", "CAMPOUSR", "INCAPLIC", "NOMBTTEM",
    "IDIOMA",  "TXIDIOMA", "MENSAJE", "UDADCALC", "VPART",   "MSESSION"};

// A qualified name keeps only its part after the first ".".
QString SinPrefijo(const QString &tabla)
{
    return tabla.contains(u'.') ? ObtenerElemento(1, tabla, QStringLiteral(".")) : tabla;
}

} // namespace

bool EsTablaGeneral(const QString &tabla)
{
    // An unset general database name matches nothing here: otherwise every company table
    // would be taken for a general one.
    const QString alias = generuti::ValorKernel(QStringLiteral("AliasBaseDatosGeneral"));
    if (!alias.isEmpty() && tabla.startsWith(alias, Qt::CaseSensitive))
        return true;
    const QString nombre = SinPrefijo(tabla);
    for (const char *general : kTablasGenerales)
        if (nombre == QLatin1String(general))
            return true;
    return false;
}

bool EsTablaTemporal(const QString &tabla)
{
    const QString nombre = SinPrefijo(tabla);
    return nombre.left(4).toUpper() == u"TEMP" && nombre.size() > 8;
}

QString ObtenerRutaDatabaseTxt()
{
    return generuti::AnadirSeparador(generuti::ValorKernel(QStringLiteral("PathBaseDatosGeneral")))
           + QStringLiteral("DATABASE.TXT");
}

void ObtenerDirectorioDatos(int codigoEmpresa, QString &resultado)
{
    const QString motor = generuti::ValorKernel(QStringLiteral("MotorBaseDatos"));
    if (motor == u"Microsoft SQL Server" || motor == u"Interbase") {
        resultado = generuti::ValorKernel(QStringLiteral("AliasBaseDatosModelo"));
        if (codigoEmpresa != 0)
            resultado += QString::number(codigoEmpresa);
    } else if (motor == u"Paradox" || motor.isEmpty()) {
        resultado = generuti::ValorKernel(QStringLiteral("CarpetaDatos"));
        if (codigoEmpresa != 0)
            resultado = generuti::AnadirSeparador(resultado) + QString::number(codigoEmpresa);
    }
}

QString ObtenerDirectorioDatos(int codigoEmpresa)
{
    QString resultado;
    ObtenerDirectorioDatos(codigoEmpresa, resultado);
    return resultado;
}

int CalcularAnchoCampo(const TField *campo)
{
    return campo ? generuti::AnchoCampo(campo->DataType(), campo->Size()) : 0;
}

namespace generuti {

int AnchoCampo(TFieldType tipo, int tamano)
{
    switch (tipo) {
    case TFieldType::ftFloat:
    case TFieldType::ftBCD:
    case TFieldType::ftInteger:
        return 13;
    case TFieldType::ftSmallint:
        return 5;
    case TFieldType::ftDate:
    case TFieldType::ftDateTime:
    case TFieldType::ftMemo:
        return 10;
    case TFieldType::ftTime:
        return 8;
    default:
        return TamanoDatos(tipo, tamano);
    }
}

int TamanoDatos(TFieldType tipo, int tamano)
{
    switch (tipo) {
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
        return tamano + 1;                 // the characters and their terminator
    case TFieldType::ftWideString:
        return (tamano + 1) * 2;
    case TFieldType::ftGuid:
        return 39;
    case TFieldType::ftSmallint:
    case TFieldType::ftWord:
    case TFieldType::ftBoolean:
        return 2;
    case TFieldType::ftInteger:
    case TFieldType::ftAutoInc:
    case TFieldType::ftDate:
    case TFieldType::ftTime:
        return 4;
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
    case TFieldType::ftDateTime:
    case TFieldType::ftLargeint:
        return 8;
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
        return 34;
    case TFieldType::ftBytes:
        return tamano;
    case TFieldType::ftVarBytes:
        return tamano + 2;
    default:
        return 0;                          // blobs and memos keep no value in the record
    }
}

} // namespace generuti

bool EnEdicion(TDataSetState estado)
{
    return estado == TDataSetState::dsEdit || estado == TDataSetState::dsInsert;
}

bool EnEdicion(const TDataSet *tabla)
{
    return tabla && EnEdicion(tabla->State());
}
