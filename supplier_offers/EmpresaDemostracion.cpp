#include "supplier_offers/EmpresaDemostracion.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"

#include <QStringList>

namespace {

const QString kGeneral = QStringLiteral("DatabaseGeneral");

// The rows of a statement on the general database; none when it failed (the user is told).
bool Ejecutar(const QString &sentencia, QString &filas)
{
    filas = TModuloDatos::EjecutarSentenciaSQL(sentencia, kGeneral, QStringLiteral("Silenciosa"));
    if (!genemodu::EsTextoError(filas)) return true;
    MensajeSegunSilencio(QStringLiteral("¡No ha sido posible preparar la empresa de demostración!. Motivo: ") + filas);
    return false;
}

} // namespace

bool PrepararEmpresaDemostracion()
{
    // The companies of the users are read as they are: memo columns are not compared in SQL.
    QString filas;
    if (!Ejecutar(QStringLiteral("SELECT Empresas FROM USUARIO"), filas)) return false;
    for (const QString &empresas : filas.split(QStringLiteral("\r\n")))
        if (!empresas.trimmed().isEmpty()) return true;

    QString primera;
    if (!Ejecutar(QStringLiteral("SELECT MIN(Codigo) FROM EMPRESA"), primera)) return false;
    bool entero = false;
    const int codigo = primera.section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt(&entero);
    if (!entero) return true;
    return Ejecutar(QStringLiteral("UPDATE USUARIO SET Empresas = ") + Entrecomillar(QString::number(codigo))
                        + QStringLiteral(" WHERE Categoria = 'Administrador'"),
                    filas);
}
