// Login, access rights and the program-access log of the general data module.
//
// Every check reads the user table USUARIO of the general database: the rows directly, the
// lists and variables through the per-user configuration store (LeerConfiguracionUsuario),
// which reads them from the profile user's row. Access keys are stored as salted hashes.
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/modulo/GenemoduUsuarioPerfil.h"

#include "genew/modulo/GeneinicRutinas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/HashClaveAcceso.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <optional>

using namespace genemodu;

namespace {

const QString kAdministrador = QStringLiteral("Administrador");
const QString kConfigurador = QStringLiteral("Configurador");
// The marker that makes the message box show an empty, masked answer.
const QString kMarcaClave = QStringLiteral("Password");
// Consecutive wrong keys after which the user is refused.
constexpr int kIntentosMaximos = 3;
// Lines the program-access log keeps.
constexpr int kLineasLog = 101;

bool Silenciosa()
{
    const auto &grado = HooksGeneruti().gradoSilencioProceso;
    return grado && grado() == QLatin1String("Silenciosa");
}

// The row of a user as column name → text; none when there is no such row or the table
// cannot be read.
using TFilaUsuario = std::optional<QHash<QString, QString>>;

TFilaUsuario LeerFila(const QString &sentencia, bool *fallida = nullptr)
{
    try {
        TKRMQuery q(nullptr);
        q.SetDatabaseName(DatabaseQuery(QStringLiteral("DatabaseGeneral")));
        q.SetSQLText(sentencia);
        q.Open();
        if (q.IsEmpty()) return std::nullopt;
        QHash<QString, QString> fila;
        for (int i = 0; i < q.FieldCount(); ++i) {
            const TField *f = q.Fields().at(i);
            fila.insert(f->FieldName(), f->IsNull() ? QString() : f->AsString());
        }
        return fila;
    } catch (const std::exception &) {
        if (fallida) *fallida = true;
        return std::nullopt;
    }
}

TFilaUsuario LeerFilaUsuario(const QString &condicion)
{
    return LeerFila(QStringLiteral("SELECT * FROM USUARIO WHERE ") + condicion);
}

TFilaUsuario FilaUsuario(int codigo)
{
    return LeerFilaUsuario(QStringLiteral("Codigo = ") + QString::number(codigo));
}

// The row of the user's profile, or the user's own without one. Where the statement that
// reads both at once cannot run (a USUARIO without profiles), the profile is looked up first.
TFilaUsuario FilaDerechosUsuario(TModuloDatos *modulo, int codigo)
{
    bool fallida = false;
    TFilaUsuario fila = LeerFila(SentenciaFilaDerechosUsuario(codigo), &fallida);
    return fallida ? FilaUsuario(modulo->GetCodigoUsuarioPerfil(codigo)) : fila;
}

// A list of lines (CR LF, LF or "·" between them), each trimmed.
QStringList LineasAcceso(QString texto)
{
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QStringLiteral("·"), QStringLiteral("\n"));
    QStringList lineas = texto.split(u'\n');
    for (QString &l : lineas) l = l.trimmed();
    return lineas;
}

bool ContieneLinea(const QStringList &lineas, const QString &titulo)
{
    return lineas.contains(titulo.trimmed(), Qt::CaseInsensitive);
}

QString SinAmpersand(QString titulo)
{
    return titulo.remove(u'&');
}

// The value of a program title in the list of composite programs (names compared without
// regard to case, as the list's own look-up does).
QString ValorProgramaCompuesto(const QString &titulo)
{
    for (const QString &linea : MapaProgramasFamilia) {
        const qsizetype igual = linea.indexOf(u'=');
        if (igual > 0 && SinAmpersand(linea.left(igual)).trimmed().compare(titulo.trimmed(), Qt::CaseInsensitive) == 0)
            return linea.mid(igual + 1);
    }
    return QString();
}

// Writes the stored key of a user (its hash) and refreshes the module's user table so that
// later edits of the row start from what is stored.
bool GrabarClaveAcceso(TModuloDatos *modulo, int codigo, const QString &hash)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE USUARIO SET ClaveAcceso = ") + Entrecomillar(hash)
                                                             + QStringLiteral(" WHERE Codigo = ") + QString::number(codigo),
                                                         QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"));
    if (modulo->Usuario && modulo->Usuario->Active()) {
        try {
            modulo->Usuario->Close();
        } catch (...) {
        }
        modulo->AbrirEIniciarTablaOK(modulo->Usuario);
    }
    return !EsTextoError(r);
}

// Whether a setting of the INI file allows users of the operating system to be registered at
// their first login.
bool AltaAutomaticaPermitida()
{
    return TModuloDatos::LeerValorArchivoINI(QString(), QStringLiteral("Configuración"),
                                             QStringLiteral("AltaAutomaticaUsuariosWindows"), QStringLiteral("NO"))
               .trimmed()
               .compare(QLatin1String("SI"), Qt::CaseInsensitive)
        == 0;
}

// The row of the operating-system user: by code when the login name is a number, else by
// name. When there is none and the setting allows it, a row is made with the next free code,
// the login name as its name, category "Normal" and no companies, so that the user can do
// nothing until somebody grants rights.
TFilaUsuario FilaUsuarioSistema(TModuloDatos *modulo, const QString &nombre)
{
    bool numero = false;
    const int codigo = nombre.toInt(&numero);
    TFilaUsuario fila = numero ? FilaUsuario(codigo) : LeerFilaUsuario(QStringLiteral("Nombre = ") + Entrecomillar(nombre));
    if (fila || !AltaAutomaticaPermitida()) return fila;

    TKRMTable *usuario = modulo->Usuario;
    try {
        if (!usuario->Active() && !modulo->AbrirEIniciarTablaOK(usuario)) throw std::runtime_error("USUARIO");
        int nuevo = codigo;
        if (!numero) {
            const QString r = TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT MAX(Codigo) FROM USUARIO"),
                                                                 QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"));
            nuevo = EsTextoError(r) ? 0 : r.section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt();
            nuevo = qMax(nuevo, 0) + 1;
        }
        usuario->Append();
        usuario->FieldByName(QStringLiteral("Codigo"))->SetAsInteger(nuevo);
        usuario->FieldByName(QStringLiteral("Nombre"))->SetAsString(nombre);
        usuario->FieldByName(QStringLiteral("Categoria"))->SetAsString(QStringLiteral("Normal"));
        usuario->Post();
        return FilaUsuario(nuevo);
    } catch (const std::exception &) {
        try {
            usuario->Cancel();
        } catch (...) {
        }
        MensajeSegunSilencio(QStringLiteral("¡Imposible dar de alta el usuario!"));
        return std::nullopt;
    }
}

// An administrator without a key chooses one now: typed twice, stored as its hash.
bool ElegirClaveAdministrador(TModuloDatos *modulo, int codigo)
{
    if (Silenciosa()) {
        MensajeSegunSilencio(QStringLiteral("¡El usuario administrador no tiene Clave de Acceso!"));
        return false;
    }
    QString clave = kMarcaClave;
    PreguntaSegunSilencio(QStringLiteral("Introduzca la nueva Clave de Acceso del administrador:"), clave);
    if (clave.isEmpty() || clave == kMarcaClave) {
        MensajeSegunSilencio(QStringLiteral("¡Es necesario definir una Clave de Acceso para el usuario administrador!"));
        return false;
    }
    QString repetida = kMarcaClave;
    PreguntaSegunSilencio(QStringLiteral("Repita la nueva Clave de Acceso:"), repetida);
    if (repetida != clave) {
        MensajeSegunSilencio(QStringLiteral("¡Las Claves de Acceso no coinciden!"));
        return false;
    }
    bool grabada = false;
    try {
        grabada = GrabarClaveAcceso(modulo, codigo, CalcularHashClaveAcceso(clave));
    } catch (const std::exception &) {
        grabada = false;
    }
    if (!grabada) MensajeSegunSilencio(QStringLiteral("¡Imposible grabar la Clave de Acceso!"));
    return grabada;
}

} // namespace

bool TModuloDatos::AccesoAutorizado(int &CodUsuario)
{
    // The key in clear is needed only here: neither the typed one nor the command line's is
    // kept after the login. The programs started for the user later get its scrambled form.
    struct Olvidar
    {
        ~Olvidar()
        {
            ClaveUsuarioActual.clear();
            ParametroClave.clear();
        }
    } olvidar;
    ClaveUsuarioActual.clear();
    ClaveUsuarioActualEncriptada.clear();

    const bool completos = !ParametroUsuario.isEmpty() && !ParametroClave.isEmpty();
    const bool sistema = AutenticacionWindows == QLatin1String("SI");

    TFilaUsuario fila;
    if (sistema) {
        fila = FilaUsuarioSistema(this, GetNombreUsuarioWindows());
    } else {
        QString codigo = completos ? ParametroUsuario
                                   : (ParametroUsuario.isEmpty() ? GetNombreUsuarioWindows() : ParametroUsuario);
        if (!completos) {
            PreguntaSegunSilencio(QStringLiteral("Introduzca el Código de Usuario:"), codigo);
            if (codigo.trimmed().isEmpty()) return false;
        }
        bool numero = false;
        const int n = codigo.trimmed().toInt(&numero);
        if (numero) fila = FilaUsuario(n);
    }
    if (!fila) {
        MensajeSegunSilencio(QStringLiteral("¡El usuario no está definido!"));
        return false;
    }
    const int codigo = fila->value(QStringLiteral("Codigo")).toInt();

    QString ocultos = QStringLiteral("ClaveAcceso,") + LeerConfiguracionUsuario(codigo, QStringLiteral("CamposNoVisibles"));
    while (ocultos.contains(QLatin1String(",,"))) ocultos.replace(QLatin1String(",,"), QLatin1String(","));
    CamposNoVisiblesUsuario = ocultos;

    bool numero = false;
    int contador = LeerConfiguracionUsuario(codigo, QStringLiteral("ContadorAccesos"), QStringLiteral("0")).trimmed().toInt(&numero);
    if (!numero) contador = 0;
    if (contador >= kIntentosMaximos) {
        MensajeSegunSilencio(QStringLiteral("¡Su derecho de acceso ha sido revocado!. Contacte con el administrador del sistema."));
        return false;
    }

    if (!sistema && fila->contains(QStringLiteral("ClaveAcceso"))) {
        const QString almacenada = fila->value(QStringLiteral("ClaveAcceso"));
        if (almacenada.isEmpty()) {
            if (fila->value(QStringLiteral("Categoria")) == kAdministrador && !ElegirClaveAdministrador(this, codigo))
                return false;
        } else {
            QString tecleada = kMarcaClave;
            if (completos)
                tecleada = ParametroClave;
            else if (Silenciosa())
                tecleada.clear(); // nobody can answer the prompt
            else
                PreguntaSegunSilencio(QStringLiteral("Introduzca la Clave de Acceso:"), tecleada);
            ClaveUsuarioActual = tecleada;
            const bool coincide = ClaveAccesoCoincide(tecleada, almacenada);
            if (!coincide) {
                MensajeSegunSilencio(QStringLiteral("¡La Clave de Acceso es incorrecta!"));
                GrabarConfiguracionUsuario(codigo, QStringLiteral("ContadorAccesos"), QString::number(contador + 1));
                return false;
            }
            if (contador != 0) GrabarConfiguracionUsuario(codigo, QStringLiteral("ContadorAccesos"), QStringLiteral("0"));
            // A key still stored in clear is replaced by its hash now that it has been shown.
            if (!EsHashClaveAcceso(almacenada)) {
                try {
                    GrabarClaveAcceso(this, codigo, CalcularHashClaveAcceso(tecleada));
                } catch (const std::exception &) {
                }
            }
        }
    }

    CodUsuario = codigo;
    CodigoUsuarioActual = codigo;
    ClaveUsuarioActualEncriptada = EncriptarTextoKRM(ClaveUsuarioActual, QString());
    return true;
}

bool TModuloDatos::ClaveAccesoUsuarioCoincide(int CodUsuario, const QString &Clave)
{
    const TFilaUsuario fila = FilaUsuario(CodUsuario);
    return fila && ClaveAccesoCoincide(Clave, fila->value(QStringLiteral("ClaveAcceso")));
}

bool TModuloDatos::GrabarClaveAccesoUsuario(int CodUsuario, const QString &Clave)
{
    try {
        return GrabarClaveAcceso(this, CodUsuario, CalcularHashClaveAcceso(Clave));
    } catch (const std::exception &) {
        return false;
    }
}

bool TModuloDatos::AccesoEmpresaAutorizado(int CodUsuario, int CodigoEmpresa)
{
    const TFilaUsuario fila = FilaDerechosUsuario(this, CodUsuario);
    if (!fila) return false;
    const QString empresa = QString::number(CodigoEmpresa);
    for (const QString &linea : LineasAcceso(fila->value(QStringLiteral("Empresas"))))
        if (linea == empresa) return true;
    return false;
}

bool TModuloDatos::AccesoProgramaAutorizado(int CodUsuario, const QString &TituloPrograma,
                                            const QString &Opciones)
{
    const QString tipo = TipoAccesoPrograma(CodUsuario, TituloPrograma, Opciones);
    return tipo == QLatin1String("Total") || tipo == QLatin1String("Solo Lectura");
}

QString TModuloDatos::TipoAccesoPrograma(int CodUsuario, const QString &TituloPrograma,
                                         const QString &Opciones)
{
    const QString titulo = SinAmpersand(TituloPrograma);
    const QStringList noAccesibles = LineasAcceso(LeerConfiguracionUsuario(CodUsuario, QStringLiteral("ProgramasNoAccesibles")));
    QString tipo;
    const QString compuesto = ValorProgramaCompuesto(titulo);
    if (compuesto.contains(u',')) {
        tipo = QStringLiteral("Ninguno");
        for (const QString &componente : compuesto.split(u','))
            if (!ContieneLinea(noAccesibles, SinAmpersand(componente))) {
                tipo = QStringLiteral("Total");
                break;
            }
    } else if (ContieneLinea(noAccesibles, titulo)) {
        tipo = QStringLiteral("Ninguno");
    } else if (ContieneLinea(LineasAcceso(LeerConfiguracionUsuario(CodUsuario, QStringLiteral("ProgramasSoloLectura"))), titulo)) {
        tipo = QStringLiteral("Solo Lectura");
    } else {
        tipo = QStringLiteral("Total");
    }
    if (tipo == QLatin1String("Ninguno") && !Opciones.contains(QLatin1String("Silenciosa")))
        MensajeInformacionSegunSilencio(QStringLiteral("Vd. no tiene acceso al programa ") + titulo);
    return tipo;
}

bool TModuloDatos::EsProgramaDeActivacionInicial(int CodUsuario, const QString &TituloPrograma)
{
    return ContieneLinea(LineasAcceso(LeerConfiguracionUsuario(CodUsuario, QStringLiteral("ProgramasActivos"))),
                         SinAmpersand(TituloPrograma));
}

bool TModuloDatos::EsUsuarioAdministrador(int CodUsuario, const QString &Opciones)
{
    const TFilaUsuario fila = FilaDerechosUsuario(this, CodUsuario);
    if (fila && fila->value(QStringLiteral("Categoria")) == kAdministrador) return true;
    if (!Opciones.contains(QLatin1String("Silencio")))
        MensajeSegunSilencio(QStringLiteral("¡Es necesario ser un usuario con categoría de Administrador para realizar este proceso!"));
    return false;
}

bool TModuloDatos::EsUsuarioConfigurador(int CodUsuario, const QString &Opciones)
{
    if (EsUsuarioAdministrador(CodUsuario, QStringLiteral("Silencio"))) return true;
    const TFilaUsuario fila = FilaDerechosUsuario(this, CodUsuario);
    if (fila && fila->value(QStringLiteral("Categoria")) == kConfigurador) return true;
    if (!Opciones.contains(QLatin1String("Silencio")))
        MensajeSegunSilencio(QStringLiteral("¡Es necesario ser un usuario con categoría de Configurador para realizar este proceso!"));
    return false;
}

bool TModuloDatos::EsCampoNoVisibleUsuarioActual(const QString &NombreCampo)
{
    // The items up to the first empty one.
    QStringList items;
    for (const QString &item : CamposNoVisiblesUsuario.split(u',')) {
        if (item.isEmpty()) break;
        items << item;
    }
    if (items.isEmpty()) return false;
    // A field named by an item with "-" stays visible whatever the other items say.
    if (CamposNoVisiblesUsuario.contains(u'-'))
        for (const QString &item : items)
            if (item.contains(u'-') && item.mid(1).compare(NombreCampo, Qt::CaseInsensitive) == 0) return false;
    for (const QString &item : items)
        if (NombreCampo.contains(item, Qt::CaseInsensitive)) return true;
    return false;
}

int TModuloDatos::GetCodigoUsuarioPerfil(int CodUsuario)
{
    const QString r = EjecutarSentenciaSQL(QStringLiteral("SELECT CodigoUsuarioPerfil FROM USUARIO   WHERE Codigo = ")
                                               + QString::number(CodUsuario),
                                           QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"));
    if (EsTextoError(r)) return CodUsuario;
    bool ok = false;
    const int perfil = r.section(QStringLiteral("\r\n"), 0, 0).trimmed().toInt(&ok);
    return ok && perfil != 0 ? perfil : CodUsuario;
}

bool TModuloDatos::EsProcesoAutorizado(int CodUsuario, const QString &IdProceso)
{
    if (IdProceso.isEmpty()) return true;
    return !LeerConfiguracionUsuario(CodUsuario, QStringLiteral("ProcesosNoAutorizados")).contains(IdProceso);
}

bool TModuloDatos::EsTablaAccesible(int CodUsuario, const QString &NombreTabla)
{
    if (EsUsuarioConfigurador(CodUsuario, QString())) return true;
    const QString lista = u',' + LeerConfiguracionUsuario(CodUsuario, QStringLiteral("TablasNoAccesibles")) + u',';
    return !lista.contains(u',' + NombreTabla + u',');
}

bool TModuloDatos::EsConsultaSQLAutorizada(const QString &Descripcion, int CodUsuario)
{
    if (EsUsuarioConfigurador(CodUsuario, QStringLiteral("Silencio"))) return true;
    QString instrucciones;
    try {
        TKRMQuery q(nullptr);
        q.SetDatabaseName(DatabaseQuery(QStringLiteral("Database")));
        q.SetSQLText(QStringLiteral("SELECT Instrucciones FROM FILTRO   WHERE NombreTabla = 'SQL'    AND Descripcion = ")
                     + Entrecomillar(Descripcion));
        q.Open();
        if (q.IsEmpty()) return true;
        instrucciones = q.Fields().at(0)->AsString();
    } catch (const std::exception &) {
        return true;
    }
    QStringList autorizados;
    for (const QString &u : ObtenerValorParametro(QStringLiteral("UsuariosAutorizados"), instrucciones).split(u','))
        if (!u.trimmed().isEmpty()) autorizados << u.trimmed();
    if (autorizados.isEmpty()) return true;
    return autorizados.contains(QString::number(GetCodigoUsuarioPerfil(CodUsuario)), Qt::CaseInsensitive);
}

void TModuloDatos::LimpiarHistorialRegistroAccesos()
{
    bool ok = false;
    const int semanas = RegistroAccesoHorizonte.trimmed().toInt(&ok);
    if (!ok || semanas <= 0) return;
    EjecutarSentenciaSQL(QStringLiteral("DELETE FROM REGACCES   WHERE Fecha < DATEADD(day, -") + QString::number(semanas * 7)
                             + QStringLiteral(", ") + ConvertirVariantEnTexto(Variant::fromDateTime(::Date()), QString())
                             + QStringLiteral(")"),
                         QStringLiteral("Database"), QString());
}

void TModuloDatos::RegistrarAccesoAPrograma(QWidget *Form, const QString &Accion)
{
    if (!Form || MonitorizarActividadUsuario != QLatin1String("SI")) return;
    QString usuario = GetNombreUsuarioWindows();
    usuario.replace(u'/', u'_').replace(u'\\', u'_');
    const QString archivo = CarpetaTrabajo + usuario + QStringLiteral(".log");

    QStringList lineas;
    {
        QFile f(archivo);
        if (!f.open(QIODevice::ReadWrite | QIODevice::Text)) return; // made empty when missing
        QTextStream in(&f);
        while (!in.atEnd()) lineas << in.readLine();
    }

    QString accion = Accion;
    if (accion.contains(QLatin1String("Start"))) {
        accion = accion.section(u',', 1, 1);
        lineas.clear();
    }

    QString equipo, ip, error;
    const bool ok = ObtenerNombreEIPEquipo(equipo, ip, error);
    const TDateTime ahora = ::Now();
    QString caption = Form->windowTitle();
    if (const QVariant c = Form->property("Caption"); c.isValid()) caption = c.toString();
    const QString linea = FormatDateTime(QStringLiteral("ddddd"), ahora) + u' ' + FormatDateTime(QStringLiteral("tt"), ahora)
        + QStringLiteral(", ") + accion + QStringLiteral(", ") + Form->objectName() + QStringLiteral(", ") + caption
        + QStringLiteral(", ") + (ok ? equipo + u'/' + ip : error) + QStringLiteral(", ");

    while (lineas.size() >= kLineasLog) lineas.removeFirst();
    lineas << linea;

    QSaveFile salida(archivo);
    if (!salida.open(QIODevice::WriteOnly | QIODevice::Text)) return;
    QTextStream out(&salida);
    for (const QString &l : lineas) out << l << '\n';
    out.flush();
    salida.commit();
}
