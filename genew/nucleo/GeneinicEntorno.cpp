// Environment routines of the kernel unit: properties by name, batch files, amounts rounded
// to the base currency and the test for an error that says a table does not exist.
#include "genew/nucleo/Geneinic.h"

#include "genew/modulo/Genemodu.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "genew/rutinas/GenerutiRedondeo.h"
#include "platform/rtl/IniFile.h"
#include "platform/ui/Form.h"

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaProperty>
#include <QProcess>
#include <QStandardPaths>
#include <QVariant>

namespace {

QMetaProperty Propiedad(const QObject *componente, const QString &nombre)
{
    if (!componente || nombre.isEmpty()) return QMetaProperty();
    const QMetaObject *mo = componente->metaObject();
    const int indice = mo->indexOfProperty(nombre.toLatin1().constData());
    return indice < 0 ? QMetaProperty() : mo->property(indice);
}

Variant DeQVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return Variant(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt: return Variant(v.toInt());
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return Variant(qint64(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Variant(v.toDouble());
    default: return v.canConvert<QString>() ? Variant(v.toString()) : Variant(QString());
    }
}

QVariant AQVariant(const Variant &v)
{
    switch (v.type()) {
    case VarType::Boolean: return QVariant(v.toInt() != 0);
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal: return QVariant(v.toDouble());
    case VarType::SmallInt:
    case VarType::Integer:
    case VarType::Byte: return QVariant(v.toInt());
    case VarType::Int64: return QVariant(qlonglong(v.toInt64()));
    default: return QVariant(v.toString());
    }
}

const QStringList &Raices()
{
    static const QStringList raices = {QStringLiteral("HKEY_CLASSES_ROOT"), QStringLiteral("HKEY_CURRENT_USER"),
                                       QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("HKEY_USERS"),
                                       QStringLiteral("HKEY_CURRENT_CONFIG")};
    return raices;
}

QString RutaRegistro()
{
    if (!ArchivoRegistro.isEmpty()) return ArchivoRegistro;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/KRMVEX/registro.ini");
}

QString SeccionRegistro(const QString &raiz, const QString &clave)
{
    QString c = clave;
    while (c.startsWith(u'\\')) c.remove(0, 1);
    while (c.endsWith(u'\\')) c.chop(1);
    return raiz + u'\\' + c;
}

// The value read, or the reason why it cannot be.
bool LeerRegistro(const QString &raiz, const QString &clave, const QString &nombre, const QString &tipo,
                  QString &valor, QString &error)
{
    if (!Raices().contains(raiz)) {
        error = QStringLiteral("La raíz ") + raiz + QStringLiteral(" no existe.");
        return false;
    }
    const TIniFile registro(RutaRegistro());
    const QString seccion = SeccionRegistro(raiz, clave);
    if (!registro.SectionExists(seccion)) {
        error = QStringLiteral("La clave no existe.");
        return false;
    }
    if (!registro.ValueExists(seccion, nombre)) {
        error = QStringLiteral("El valor no existe.");
        return false;
    }
    const QString texto = registro.ReadString(seccion, nombre, QString());
    if (tipo == QLatin1String("string")) {
        valor = texto;
        return true;
    }
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    const bool valido = tipo == QLatin1String("dword") ? ok && numero >= 0 && numero <= 0xFFFFFFFFLL
                                                       : ok && numero >= 0 && numero <= 255;
    if (tipo != QLatin1String("dword") && tipo != QLatin1String("binary")) {
        valor.clear();
        return true;
    }
    if (!valido) {
        error = QStringLiteral("Tipo de dato incorrecto.");
        return false;
    }
    valor = QString::number(numero);
    return true;
}

} // namespace

QString LeerValorRegistro(const QString &Descripcion)
{
    const QString raiz = ObtenerValorParametro(QStringLiteral("RootKey"), Descripcion);
    const QString clave = ObtenerValorParametro(QStringLiteral("Clave"), Descripcion);
    const QString nombre = ObtenerValorParametro(QStringLiteral("NombreValor"), Descripcion);
    const QString tipo = ObtenerValorParametro(QStringLiteral("Tipo"), Descripcion);
    const QString opciones = ObtenerValorParametro(QStringLiteral("Opciones"), Descripcion);
    QString valor, error;
    try {
        if (LeerRegistro(raiz, clave, nombre, tipo, valor, error)) return valor;
    } catch (const std::exception &e) {
        error = TextoExcepcion(e);
    }
    if (!opciones.contains(QLatin1String("Silenciosa")))
        generuti::MostrarMensajeSimple(nombre + QStringLiteral(" en ") + clave + u','
                                       + QStringLiteral(" presenta el siguiente error: ") + error);
    return QString();
}

QString LeerValorRegistroClave(const QString &Root, const QString &Clave, const QString &NombreValor,
                               const QString &Tipo)
{
    return LeerValorRegistro(QStringLiteral("RootKey=") + Root + QStringLiteral("\r\nClave=") + Clave
                             + QStringLiteral("\r\nNombreValor=") + NombreValor + QStringLiteral("\r\nTipo=") + Tipo);
}

bool LeerValorRegistroClave(const QString &Root, const QString &Clave, const QString &NombreValor,
                            const QString &Tipo, QString &Valor, QString &Error)
{
    Valor.clear();
    Error.clear();
    try {
        return LeerRegistro(Root, Clave, NombreValor, Tipo, Valor, Error);
    } catch (const std::exception &e) {
        Error = TextoExcepcion(e);
        return false;
    }
}

bool ExisteClaveRegistro(const QString &Root, const QString &Clave)
{
    if (!Raices().contains(Root)) return false;
    try {
        return TIniFile(RutaRegistro()).SectionExists(SeccionRegistro(Root, Clave));
    } catch (const std::exception &) {
        return false;
    }
}

bool GrabarValorRegistro(const QString &Root, const QString &Clave, const QString &NombreValor,
                         const QString &Tipo, const QString &Valor)
{
    if (!Raices().contains(Root)) return false;
    bool ok = false;
    const qint64 numero = Valor.trimmed().toLongLong(&ok);
    QString texto;
    if (Tipo == QLatin1String("dword")) texto = QString::number(ok ? quint32(numero) : 0u);
    else if (Tipo == QLatin1String("string")) texto = Valor;
    else if (Tipo == QLatin1String("binary")) texto = QString::number(ok ? int(numero & 0xFF) : 0);
    else return false;
    try {
        const QString ruta = RutaRegistro();
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        TIniFile(ruta).WriteString(SeccionRegistro(Root, Clave), NombreValor, texto);
        return true;
    } catch (const std::exception &) {
        generuti::MostrarMensajeSimple(QStringLiteral("Error creando la clave ") + Clave
                                       + QStringLiteral(" en el registro de Windows."));
        return false;
    }
}

void EjecutarProcesoYEsperar(const QString &Programa, const QString &LineaComandos)
{
    EjecutarProcesoYEsperar(Programa, QProcess::splitCommand(LineaComandos));
}

bool EjecutarProcesoYEsperar(const QString &Programa, const QStringList &Argumentos)
{
    int codigo = 0;
    QString salidaError;
    return EjecutarProcesoYEsperar(Programa, Argumentos, codigo, salidaError);
}

bool EjecutarProcesoYEsperar(const QString &Programa, const QStringList &Argumentos, int &CodigoSalida,
                             QString &SalidaError)
{
    CodigoSalida = 0;
    SalidaError.clear();
    QProcess proceso;
    proceso.setProcessChannelMode(QProcess::SeparateChannels);
    proceso.setStandardOutputFile(QProcess::nullDevice());
    proceso.setProgram(Programa);
    proceso.setArguments(Argumentos);
    proceso.start();
    if (!proceso.waitForStarted(-1)) {
        generuti::MostrarMensajeSimple(QStringLiteral("Error de Creación del Proceso: ")
                                       + QString::number(int(proceso.error())));
        return false;
    }
    while (!proceso.waitForFinished(0)) {
        if (proceso.state() == QProcess::NotRunning) break;
        if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    CodigoSalida = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
    SalidaError = QString::fromLocal8Bit(proceso.readAllStandardError()).trimmed();
    return true;
}

double RedondearImporte(double Importe)
{
    return RedondearDecimales(DecimalesMonedaBase, Importe);
}

bool EsErrorTablaInexistente(const QString &Texto)
{
    const QString t = Texto.toUpper();
    return t.contains(QLatin1String("TABLE DOES NOT EXIST"))
        || (t.contains(QStringLiteral("EL NOMBRE DE OBJETO")) && t.contains(QStringLiteral("NO ES VÁLIDO")))
        || t.contains(QLatin1String("TABLE UNKNOWN"))
        // the embedded server answers a missing table in English
        || t.contains(QLatin1String("INVALID OBJECT NAME"));
}

bool TienePropiedad(const QObject *Componente, const QString &Nombre)
{
    return Propiedad(Componente, Nombre).isValid();
}

Variant LeerValorPropiedad(const QObject *Componente, const QString &Nombre)
{
    const QMetaProperty p = Propiedad(Componente, Nombre);
    if (!p.isValid() || !p.isReadable()) return Variant(QString());
    return DeQVariant(p.read(Componente));
}

void AsignarValorPropiedad(QObject *Componente, const QString &Nombre, const Variant &Valor)
{
    const QMetaProperty p = Propiedad(Componente, Nombre);
    if (p.isValid() && p.isWritable()) p.write(Componente, AQVariant(Valor));
}

bool CrearArchivoBat(const QString &Archivo, const QString &Texto)
{
    bool escrito = false;
    try {
        escrito = GuardarTextoEnArchivo(Archivo, Texto);
    } catch (const std::exception &e) {
        Esperar(1000);
        generuti::MostrarMensajeSimple(QStringLiteral("Error de Creación del Archivo (.bat). Motivo: ")
                                       + TextoExcepcion(e));
        return false;
    }
    Esperar(1000);
    return escrito;
}

namespace {

// The origins in the order they are looked for in the options.
const QStringList &OrigenesIA()
{
    static const QStringList origenes = {QStringLiteral("Origen:TKRMDBGrid"), QStringLiteral("Origen:TfGENEPREV"),
                                         QStringLiteral("Origen:GetTransactSQL(FullAccess)"),
                                         QStringLiteral("Origen:GetTransactSQL")};
    return origenes;
}

} // namespace

QString OrigenConsultaIA(const QString &Opciones)
{
    for (const QString &origen : OrigenesIA())
        if (Opciones.contains(origen)) return origen;
    return QStringLiteral("Origen:General");
}

bool AccesoIAPermitido(const QString &Origen)
{
    if (NivelAccesoIA == QLatin1String("Ninguno")) return false;
    if (NivelAccesoIA == QLatin1String("Total")) return true;
    return Origen == QLatin1String("Origen:TKRMDBGrid") || Origen == QLatin1String("Origen:TfGENEPREV");
}

std::function<TForm *(QObject *Owner, bool HijoMDI)> &CreacionConsultaIA()
{
    static std::function<TForm *(QObject *, bool)> creacion;
    return creacion;
}

QString AbrirConsultaIA(const QString &Archivo, const QString &Opciones, QString &Respuesta)
{
    const QString origen = OrigenConsultaIA(Opciones);
    if (!AccesoIAPermitido(origen)) {
        MensajeInformacionSegunSilencio(QStringLiteral("Su nivel de acceso a la IA es insuficiente. Póngase en contacto con su Administrador."));
        return Respuesta;
    }
    if (!CreacionConsultaIA()) throw ENoDisponible(QStringLiteral("AbrirConsultaIA"));
    const bool general = origen == QLatin1String("Origen:General");
    TForm *forma = CreacionConsultaIA()(QCoreApplication::instance(), general);
    forma->setProperty("AttachedFile", Archivo);
    forma->setProperty("Params", origen);
    if (general) {
        Respuesta.clear();
        forma->Show();
        return Respuesta;
    }
    // The modal form is freed here whatever its showing does.
    std::unique_ptr<TForm> propia(forma);
    propia->ShowModal();
    Respuesta = propia->property("Answer").toString();
    return Respuesta;
}
