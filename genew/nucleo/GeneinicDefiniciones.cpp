// The database definition file and table scripts: assembling "DATABASE.TXT" with its special
// (".ESP") and complementary (".VRT") files, listing the defined tables, a table's script and
// fields, a script read back from the server's catalogue, and the CREATE statements of a
// script.
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicDefiniciones.h"

#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "genew/datos/KRMDatabase.h"
#include "platform/rtl/TextEncoding.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <mutex>
#include "platform/rtl/Crlf.h"

using namespace definiciones;

namespace {

const QString kNuevas = QStringLiteral("[Definiciones Nuevas o Sustitutivas]");
const QString kComplementarias = QStringLiteral("[Definiciones Complementarias]");

// The bytes of a file; false when it cannot be read.
bool LeerArchivoBytes(const QString &ruta, QByteArray &bytes)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bytes = f.readAll();
    return true;
}

// The text of bytes in the encoding they show.
QString TextoDeBytes(const QByteArray &bytes)
{
    return decodeText(bytes, detectEncoding(bytes));
}

// The last assembly of definition files: the names asked for, the bytes of every file read
// (a null array for one that was missing) and the text made of them. The files are read at
// every call, so that a file changed meanwhile is seen; decoding and merging them again is
// spared when their bytes are those of the last call.
struct DefinicionesEnsambladas {
    QString nombres;
    QList<QByteArray> contenidos;
    QString texto;
};

std::mutex &CerrojoDefiniciones()
{
    static std::mutex cerrojo;
    return cerrojo;
}

DefinicionesEnsambladas &UltimasDefiniciones()
{
    static DefinicionesEnsambladas ultimas;
    return ultimas;
}

bool OpcionPedida(const QString &opciones, const char *seccion)
{
    return opciones.isEmpty()
        || (u',' + opciones + u',').contains(u',' + QLatin1String(seccion) + u',');
}

// The lines of the table's first block whose element 1 is the given kind.
QStringList LineasDeBloque(const QStringList &lineas, const QString &tabla, const char *tipo)
{
    QStringList resultado;
    for (const QString &linea : BloqueTabla(lineas, tabla))
        if (Elemento(linea, 1) == QLatin1String(tipo)) resultado << linea;
    return resultado;
}

// The user-defined fields of a table as column lines numbered from 1000 up.
QStringList LineasCamposUsuario(const QString &tabla)
{
    const QString alias = AliasBaseDatosGeneral;
    QString origen = QStringLiteral("dbo.CAMPOUSR ");
    if (!alias.isEmpty()) {
        if (!EsNombreObjetoSQLValido(alias)) return {};
        origen = NombreSQL(alias) + QStringLiteral(".dbo.CAMPOUSR ");
    }
    const QString resultado = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT OrdenCampo, NombreCampo, TipoCampo, LongitudCampo   FROM ") + origen
            + QStringLiteral("  WHERE NombreTabla = ") + Entrecomillar(tabla),
        QStringLiteral("DatabaseGeneral"), QString());
    QStringList lineas;
    for (const QString &fila : Lineas(resultado)) {
        const QString tipo = TipoCampoUsuario(ObtenerElemento(2, fila, QStringLiteral("|")));
        if (tipo.isEmpty()) continue;
        const int orden = ObtenerElemento(0, fila, QStringLiteral("|")).trimmed().toInt();
        lineas << tabla + QStringLiteral("/C/") + QString::number(orden + 1000) + u'/'
                      + ObtenerElemento(1, fila, QStringLiteral("|")) + u'/' + tipo + u'/'
                      + ObtenerElemento(3, fila, QStringLiteral("|")) + u'/';
    }
    return lineas;
}

// The table list of a definition text: every table line gives its element 0; names sorted
// without regard to case, each once; with `conFecha` each entry carries "|" and the date of
// the table's first table line.
QStringList ListaTablas(const QStringList &lineas, bool conFecha)
{
    QStringList tablas;
    for (const QString &linea : lineas) {
        if (FechaLinea(linea).isEmpty()) continue;
        const QString nombre = Elemento(linea, 0);
        auto pos = std::lower_bound(tablas.begin(), tablas.end(), nombre, [](const QString &a, const QString &b) {
            return generuti::CompararSinMayusculas(a, b) < 0;
        });
        if (pos != tablas.end() && generuti::CompararSinMayusculas(*pos, nombre) == 0) continue;
        tablas.insert(pos, nombre);
    }
    if (conFecha) {
        for (const QString &linea : lineas) {
            const QString fecha = FechaLinea(linea);
            if (fecha.isEmpty()) continue;
            const QString nombre = Elemento(linea, 0);
            for (QString &entrada : tablas) {
                if (entrada.compare(nombre, Qt::CaseInsensitive) != 0) continue;
                entrada += u'|' + fecha;
                break;
            }
        }
    }
    return tablas;
}

// One section of a table's script read from the definition text alone.
QString ScriptArchivo(const QString &tabla, const QStringList &lineas, const char *tipo)
{
    return UnirLineas(LineasDeBloque(lineas, tabla, tipo));
}

// Merges one complementary file into the definitions assembled so far.
QString FusionarDefinicionesComplementarias(const QString &base, const QString &complementario)
{
    QString nuevas;
    QString complementarias;
    bool enComplementarias = false;
    for (const QString &linea : Lineas(complementario)) {
        if (linea == kNuevas) {
            enComplementarias = false;
            continue;
        }
        if (linea == kComplementarias) {
            enComplementarias = true;
            continue;
        }
        if (linea.isEmpty()) continue;
        (enComplementarias ? complementarias : nuevas) += linea + kCRLF;
    }

    QString resultado = base;
    if (!nuevas.isEmpty()) resultado = nuevas + kCRLF + kCRLF + resultado;
    if (!complementarias.isEmpty()) {
        const QStringList lineasBase = Lineas(base);
        const QStringList lineasComplemento = Lineas(complementarias);
        QString fusion;
        for (const QString &tabla : ListaTablas(lineasComplemento, false)) {
            for (const char *tipo : {"C", "I", "SQL"}) {
                fusion += ScriptArchivo(tabla, lineasBase, tipo);
                fusion += ScriptArchivo(tabla, lineasComplemento, tipo);
                fusion += kCRLF;
            }
        }
        while (fusion.contains(kCRLF + kCRLF)) fusion.replace(kCRLF + kCRLF, kCRLF);
        resultado = fusion + resultado;
    }
    return resultado;
}

// The standard definition files, assembled.
QString ArchivoCfgEstandar(TfGENEINIC &nucleo)
{
    return nucleo.GetArchivoCfg(RutaDefiniciones(QStringLiteral(".TXT")), RutaDefiniciones(QStringLiteral(".ESP")),
                                RutaDefiniciones(QStringLiteral(".VRT")));
}

} // namespace

QString TfGENEINIC::GetArchivoCfg(const QString &NombreArchivoCfg,
                                  const QString &NombreArchivoCfgEspecial,
                                  const QString &NombresArchivosCfgComplementarios)
{
    // Every file is read first; the special file, the base file, then each complementary
    // file that exists, in this order.
    QList<QByteArray> contenidos;
    QByteArray especial;
    if (!NombreArchivoCfgEspecial.isEmpty()) LeerArchivoBytes(NombreArchivoCfgEspecial, especial);
    contenidos << especial;
    QByteArray base;
    bool baseLeida = true;
    if (!NombreArchivoCfg.isEmpty()) baseLeida = LeerArchivoBytes(NombreArchivoCfg, base);
    contenidos << base;
    QString nombres = NombresArchivosCfgComplementarios;
    nombres.replace(u',', u'\n');
    QStringList complementarios;
    for (const QString &nombre : Lineas(nombres)) {
        if (nombre.isEmpty() || !QFileInfo::exists(nombre)) continue;
        QByteArray complementario;
        if (!LeerArchivoBytes(nombre, complementario)) continue;
        complementarios << nombre;
        contenidos << complementario;
    }

    if (!baseLeida)
        MensajeSegunSilencio(QStringLiteral("No está disponible el archivo ") + NombreArchivoCfg);

    const QString clave = NombreArchivoCfg + u'\n' + NombreArchivoCfgEspecial + u'\n'
                        + complementarios.join(u'\n');
    {
        std::lock_guard<std::mutex> bloqueo(CerrojoDefiniciones());
        const DefinicionesEnsambladas &ultimas = UltimasDefiniciones();
        if (ultimas.nombres == clave && ultimas.contenidos == contenidos) return ultimas.texto;
    }

    QString resultado = TextoDeBytes(especial);
    const QString textoBase = TextoDeBytes(base);
    if (!textoBase.isEmpty()) resultado = resultado + kCRLF + textoBase;
    for (qsizetype i = 2; i < contenidos.size(); ++i)
        resultado = FusionarDefinicionesComplementarias(resultado, TextoDeBytes(contenidos.at(i)));

    std::lock_guard<std::mutex> bloqueo(CerrojoDefiniciones());
    UltimasDefiniciones() = DefinicionesEnsambladas{clave, contenidos, resultado};
    return resultado;
}

QString TfGENEINIC::GetTablasArchivoCfg(const QString &strArchivoCfg, const QString &Opciones)
{
    return UnirLineas(ListaTablas(Lineas(strArchivoCfg), Opciones.contains(QLatin1String("IncluirFecha"))));
}

QString TfGENEINIC::GetTablasFromArchivoCfg(const QString &Opciones)
{
    const bool excluirGenerales = Opciones == QLatin1String("ExcluirTablasBDGeneral");
    const bool soloGenerales = Opciones == QLatin1String("IncluirSoloTablasBDGeneral");
    QStringList tablas;
    for (const QString &entrada : ListaTablas(LineasArchivoCfg(ArchivoCfgEstandar(*this)), false)) {
        const QString tabla = ObtenerElemento(0, entrada, QStringLiteral("|"));
        const bool general = EsTablaGeneral(tabla);
        if ((excluirGenerales && general) || (soloGenerales && !general)) continue;
        tablas << tabla;
    }
    return UnirLineas(tablas);
}

QString TfGENEINIC::GetScriptCfgTabla(const QString &NombreTabla, const QString &strArchivoCfg,
                                      const QString &Opciones)
{
    const QStringList lineas = LineasArchivoCfg(strArchivoCfg);
    QStringList script;
    if (OpcionPedida(Opciones, "Campos")) script << LineasDeBloque(lineas, NombreTabla, "C");
    if (OpcionPedida(Opciones, "CamposUsuario")) script << LineasCamposUsuario(NombreTabla);
    if (OpcionPedida(Opciones, "Indices")) script << LineasDeBloque(lineas, NombreTabla, "I");
    if (OpcionPedida(Opciones, "SQL")) script << LineasDeBloque(lineas, NombreTabla, "SQL");
    return UnirLineas(script);
}

QString TfGENEINIC::GetCamposTablaFromScript(const QString &NombreTabla, const QString &Script,
                                             const QString &Opciones)
{
    const bool conTipo = Opciones.contains(QLatin1String("IncluirTipo"));
    QString resultado;
    for (const QString &linea : Lineas(Script)) {
        if (Elemento(linea, 0) != NombreTabla || Elemento(linea, 1) != QLatin1String("C")) continue;
        resultado += Elemento(linea, 3);
        if (conTipo) resultado += u'/' + Elemento(linea, 4);
        resultado += kCRLF;
    }
    return resultado;
}

QString TfGENEINIC::GetCamposTablaFromArchivoCfg(const QString &NombreTabla, const QString &Opciones)
{
    return GetCamposTablaFromScript(NombreTabla,
                                    GetScriptCfgTabla(NombreTabla, ArchivoCfgEstandar(*this), QString()),
                                    Opciones);
}

QString TfGENEINIC::GetScriptCampo(const QString &NombreTabla, const QString &NombreCampo,
                                   const QString &Opciones)
{
    const QString script = GetScriptCfgTabla(NombreTabla, ArchivoCfgEstandar(*this), QString());
    const QString buscado = u'/' + NombreCampo + u'/';
    for (const QString &linea : Lineas(script)) {
        if (!linea.contains(buscado)) continue;
        return Opciones.contains(QLatin1String("TipoCampo")) ? Elemento(linea, 4) : linea;
    }
    return QString();
}

QString TfGENEINIC::GetScriptCfgTablaFromDB(const QString &NombreTabla, const QString &NombreBaseDatos)
{
    QString database = NombreBaseDatos;
    if (database.isEmpty())
        database = EsTablaGeneral(NombreTabla) ? DatabaseGeneral->DatabaseName() : Database->DatabaseName();

    // A failed catalogue read has been reported; its text is no row of the table.
    auto filas = [&database](const QString &sentencia) {
        const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, database, QString());
        return r.startsWith(QLatin1String("Error.")) ? QStringList() : Lineas(r);
    };
    const QString literal = Entrecomillar(NombreTabla);
    QStringList columnas;
    QStringList nombresColumnas;
    const QStringList filasColumnas = filas(
        QStringLiteral("SELECT C.name, T.name, C.length FROM SYSCOLUMNS C   JOIN SYSOBJECTS O ON C.id = O.id"
                       "   JOIN SYSTYPES T ON C.xtype = T.xtype   WHERE O.Name = ")
        + literal + QStringLiteral("  ORDER BY C.colid"));
    for (const QString &fila : filasColumnas) {
        const QString nombre = ObtenerElemento(0, fila, QStringLiteral("|"));
        const QString tipoServidor = ObtenerElemento(1, fila, QStringLiteral("|"));
        const QString longitud = ObtenerElemento(2, fila, QStringLiteral("|")).trimmed();
        bool esNumero = false;
        longitud.toInt(&esNumero);
        QString tipo = tipoServidor;
        QString tamano = esNumero ? longitud : QStringLiteral("0");
        if (tipoServidor == QLatin1String("int")) tipo = QStringLiteral("ftInteger"), tamano = QStringLiteral("0");
        else if (tipoServidor == QLatin1String("smallint")) tipo = QStringLiteral("ftSmallint"), tamano = QStringLiteral("0");
        else if (tipoServidor == QLatin1String("decimal")) tipo = QStringLiteral("ftFloat"), tamano = QStringLiteral("0");
        else if (tipoServidor == QLatin1String("text")) tipo = QStringLiteral("ftMemo"), tamano = QStringLiteral("10");
        else if (tipoServidor == QLatin1String("varchar")) tipo = QStringLiteral("ftString"), tamano = esNumero ? longitud : QStringLiteral("2");
        else if (tipoServidor == QLatin1String("nvarchar")) tipo = QStringLiteral("ftWideString"), tamano = esNumero ? longitud : QStringLiteral("2");
        else if (tipoServidor == QLatin1String("datetime")) tipo = QStringLiteral("ftDateTime"), tamano = QStringLiteral("0");
        nombresColumnas << nombre;
        columnas << NombreTabla + QStringLiteral("/C/") + QString::number(columnas.size() + 1) + u'/' + nombre
                        + u'/' + tipo + u'/' + tamano + u'/';
    }

    // The primary key is the one the catalogue declares: its columns, by name, carry "*".
    QStringList indices;
    QStringList clave;
    if (EsNombreObjetoSQLValido(NombreTabla)) {
        const QStringList filasIndices = filas(QStringLiteral("EXEC sp_helpindex ") + literal);
        for (qsizetype i = 0; i < filasIndices.size(); ++i) {
            const QString &fila = filasIndices[i];
            if (!fila.contains(NombreTabla + QStringLiteral("_Clave"))) continue;
            const QString indiceServidor = ObtenerElemento(0, fila, QStringLiteral("|"));
            QString indice = indiceServidor.startsWith(NombreTabla + u'_')
                ? indiceServidor.mid(NombreTabla.size() + 1)
                : ObtenerElemento(1, indiceServidor, QStringLiteral("_"));
            QString campos = ObtenerElemento(2, fila, QStringLiteral("|"));
            campos.remove(u' ');
            campos.replace(u',', u';');
            if (indice == QLatin1String("Clave1")) {
                indice = QStringLiteral("<Primary>");
                clave = campos.split(u';', Qt::SkipEmptyParts);
            }
            indices << NombreTabla + QStringLiteral("/I/") + QString::number(i + 1) + u'/' + indice + u'/' + campos;
        }
    }
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (clave.contains(nombresColumnas[i], Qt::CaseInsensitive)) columnas[i] += u'*';
    return UnirLineas(columnas + indices);
}

QString TfGENEINIC::GetScriptTabla(const QStringList &EstructuraTabla, const QString &Opciones)
{
    const QString opciones = Opciones.isEmpty() ? QStringLiteral("Tabla,Indices") : Opciones;
    if (EstructuraTabla.isEmpty()) return QString();
    const QString tabla = Elemento(EstructuraTabla.first(), 0);
    if (tabla.isEmpty() || !EsNombreObjetoSQLValido(tabla)) return QString();

    QString texto;
    if (opciones.contains(QLatin1String("Tabla"))) {
        QString columnas;
        QString clave;
        bool hayColumnas = false;
        for (const QString &linea : EstructuraTabla) {
            if (Elemento(linea, 1) != QLatin1String("C")) continue;
            hayColumnas = true;
            // The key names the column exactly as its definition does.
            const QString nombre = NombreSQL(NormalizarNombreCampoSQL(Elemento(linea, 3)));
            const QString definicion = GetSQLColumnDefinition(linea);
            if (Elemento(linea, 6) == QLatin1String("*")) {
                columnas += definicion + QStringLiteral(", ");
                clave += nombre + QStringLiteral(", ");
            } else {
                columnas += definicion + QStringLiteral(" NULL, ");
            }
        }
        if (!hayColumnas) return QString();
        texto = QStringLiteral("CREATE TABLE dbo.") + NombreSQL(tabla) + QStringLiteral(" (") + columnas;
        if (!clave.isEmpty())
            texto += QStringLiteral("CONSTRAINT ") + NombreSQL(tabla + QStringLiteral("_Clave1"))
                + QStringLiteral(" PRIMARY KEY (") + clave + QStringLiteral("))");
        else
            texto += u')';
        texto.replace(QLatin1String(", )"), QLatin1String(")"));
    }
    if (opciones.contains(QLatin1String("Indices"))) {
        for (const QString &linea : EstructuraTabla) {
            if (Elemento(linea, 1) != QLatin1String("I") || Elemento(linea, 3) == QLatin1String("<Primary>"))
                continue;
            QString indice;
            NormalizarIdentificador(Elemento(linea, 3), indice);
            if (opciones.contains(QLatin1String("Tablas"))) texto += QStringLiteral("; ");
            texto += QStringLiteral("CREATE INDEX ") + NombreSQL(tabla + u'_' + indice) + QStringLiteral("  ON ")
                + NombreSQL(tabla) + QStringLiteral(" (") + CamposIndiceSQL(Elemento(linea, 4)) + QStringLiteral(") ");
        }
    }
    return texto;
}

QString TfGENEINIC::GetScriptTablaTemporal(const QString &EstructuraTabla, const QString &Opciones)
{
    QStringList lineas;
    for (const QString &linea : Lineas(EstructuraTabla)) lineas << QStringLiteral("TEMP_") + linea;
    return GetScriptTabla(lineas, Opciones);
}

QString TfGENEINIC::GetSQLColumnDefinition(const QString &ScriptDATABASETXT)
{
    return DefinicionColumnaSQL(ScriptDATABASETXT, FechaCeroSQL);
}
