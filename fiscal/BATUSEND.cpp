// The Batuz LROE sender: schema check, gzip, the POST with the service's headers and the
// unpacking of the reply. Every temporary file of a request is removed when it ends.
#include "fiscal/BATUSEND.h"

#include "fiscal/PeticionServicioFiscal.h"
#include "fiscal/TBAIMODU.h"
#include "fiscal/bindings/LROEEspacioNombres.h"

#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiArchivos.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/comlib/bcGZIP.h"
#include "platform/comlib/bcUtilidades.h"
#include "platform/net/EscritorJSON.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <exception>

TMDEnvioBatuz *MDEnvioBatuz = nullptr;

namespace {

const QString kFinLineaLROE = QStringLiteral("\r\n");

// Removes its files on leaving the scope, by any return or by an exception. A path that was never
// created does no harm, as QFile::remove then just returns false.
struct BorrarArchivosLROEAlSalir
{
    QStringList rutas;
    ~BorrarArchivosLROEAlSalir()
    {
        for (const QString &r : rutas) QFile::remove(r);
    }
};


bool EscribirArchivoLROE(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    // Truncation leaves nothing of an earlier, longer file. Writing an empty array succeeds and
    // yields an empty file, which EnviarPeticionLROE uses to clear the reply.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The library's "Error:" texts as the sender passes them on.
QString ComoErrorIntermedio(QString texto)
{
    // Each occurrence changes: "Error: x" becomes "Error| x". The text still begins with "Error",
    // but no longer with "Error:".
    return texto.replace(QStringLiteral("Error:"), QStringLiteral("Error|"));
}

// The values of Name=Value lines by name (letter case ignored); the first line of a name holds.
QHash<QString, QString> LeerCabecerasLROE(const QString &texto)
{
    QHash<QString, QString> r;
    for (const QString &linea : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts)) {
        const qsizetype igual = linea.indexOf(u'=');
        // Skips lines without "=" and lines with nothing before it.
        if (igual <= 0) continue;
        const QString nombre = linea.left(igual).trimmed().toLower();
        // The split is at the first "=", so "A=b=c" gives the value "b=c". Names are stored in
        // lower case, so lookups must use lower case; values keep their blanks.
        if (!r.contains(nombre)) r.insert(nombre, linea.mid(igual + 1));
    }
    return r;
}

QString LineasDeCabecerasLROE(const QList<std::pair<QByteArray, QByteArray>> &cabeceras)
{
    // Writes the form that LeerCabecerasLROE takes apart again, one header a line.
    QString texto;
    for (const auto &[nombre, valor] : cabeceras) texto += QString::fromUtf8(nombre) + u'=' + QString::fromUtf8(valor) + kFinLineaLROE;
    return texto;
}

// A reply identifier fit to name a file of the temporary folder.
bool IdentificadorRespuestaValido(const QString &id)
{
    // The identifier becomes part of a path in EnviarLROE; without dots or separators it cannot
    // point to another folder.
    static const QRegularExpression valido(QStringLiteral("^[A-Za-z0-9_-]{1,100}$"));
    return valido.match(id).hasMatch();
}

// The unpacked reply with the prefix of its first namespace declaration made the default one.
bool QuitarPrefijoRespuestaLROE(const QString &ruta)
{
    // Works on the text, without parsing the XML: <n2:R xmlns:n2="u"> becomes <R xmlns="u">. False
    // means only that the file could not be opened or written back; a file with nothing to change
    // is left alone and counts as done.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString texto = QString::fromUtf8(f.readAll());
    f.close();
    const qsizetype inicio = texto.indexOf(QStringLiteral("xmlns:"));
    if (inicio < 0) return true;
    const qsizetype igual = texto.indexOf(u'=', inicio + 6);
    // The prefix is what stands between "xmlns:" (6 characters) and the next "=".
    const QString prefijo = igual < 0 ? QString() : texto.mid(inicio + 6, igual - inicio - 6);
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.-]*$"));
    if (prefijo.isEmpty() || !nombre.match(prefijo).hasMatch()) return true;
    // The "=" and ":" after the prefix keep a longer one from matching: replacing n2 does not
    // touch n20. Closing tags need their own replacement, since "</n2:" does not contain "<n2:".
    texto.replace(QStringLiteral("xmlns:") + prefijo + u'=', QStringLiteral("xmlns="));
    texto.replace(u'<' + prefijo + u':', QStringLiteral("<"));
    texto.replace(QStringLiteral("</") + prefijo + u':', QStringLiteral("</"));
    return EscribirArchivoLROE(ruta, texto.toUtf8());
}

} // namespace

// JSON() and CrearDatosBatuz use both parts without checking them, so neither pointer may be left
// null.
TBatuzData::TBatuzData() : FInte(std::make_unique<TBatuzInteresado>()), FDrs(std::make_unique<TBatuzDatosRelevantes>()) {}

QByteArray TBatuzData::JSON() const
{
    // The inner records are filled before they are added to datos. CrearDatosBatuz sets neither
    // ap1 nor ap2, so they are sent as empty texts unless a caller fills them.
    TValorJSON inte = TValorJSON::Objeto();
    inte.Agregar(QStringLiteral("nif"), FInte->FNif);
    inte.Agregar(QStringLiteral("nrs"), FInte->FNrs);
    inte.Agregar(QStringLiteral("ap1"), FInte->FAp1);
    inte.Agregar(QStringLiteral("ap2"), FInte->FAp2);
    TValorJSON drs = TValorJSON::Objeto();
    drs.Agregar(QStringLiteral("mode"), FDrs->FMode);
    drs.Agregar(QStringLiteral("ejer"), FDrs->FEjer);
    TValorJSON datos = TValorJSON::Objeto();
    datos.Agregar(QStringLiteral("con"), FCon);
    datos.Agregar(QStringLiteral("apa"), FApa);
    datos.Agregar(QStringLiteral("inte"), inte);
    datos.Agregar(QStringLiteral("drs"), drs);
    return datos.Escribir();
}

TMDEnvioBatuz::TMDEnvioBatuz() : m_catalogo(std::make_unique<TCatalogoEsquemasLROE>())
{
    // A view without ownership: m_catalogo owns the catalogue, and the pointer holds only while
    // this object lives.
    CatalogoEsquemasLROE = m_catalogo.get();
    QString host;
    try {
        host = ServicioTicketBAI().GetParametroTBAI(QStringLiteral("HostEsquemasLROE"), true);
    } catch (const std::exception &) {
        host.clear(); // no invoicing parameters: the authority's host
    }
    XMLBinding::LROE::EstablecerHostEsquemas(host);
}

TMDEnvioBatuz::~TMDEnvioBatuz() = default;

QString TMDEnvioBatuz::PrepararXMLLROE(const QString &XML)
{
    // The base is matched as the beginning of a namespace, so whatever follows it in the attribute
    // stays where it was.
    const QString base = XMLBinding::LROE::EspacioNombres(QString()).chopped(4); // less ".xsd"
    QString texto = XML;
    // The builders' text may carry its own declaration: one declaration only, the one below.
    static const QRegularExpression declaracion(QStringLiteral("^\\s*<\\?xml[^>]*\\?>\\s*"));
    texto.remove(declaracion);
    // Captures the quote character so that the replacement can put the same one back. The base is
    // escaped because its dots would otherwise match any character.
    const QRegularExpression defecto(QStringLiteral("xmlns=([\"'])") + QRegularExpression::escape(base));
    texto.replace(defecto, QStringLiteral("xmlns:L=\\1") + base);
    // Matches each tag whose name begins with LROE, whatever follows. Once the default namespace
    // has become "xmlns:L", elements without the prefix no longer belong to it. Text that is
    // already prefixed is not matched again.
    texto.replace(QStringLiteral("<LROE"), QStringLiteral("<L:LROE"));
    texto.replace(QStringLiteral("</LROE"), QStringLiteral("</L:LROE"));
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>") + kFinLineaLROE + texto;
}

std::unique_ptr<TBatuzData> TMDEnvioBatuz::CrearDatosBatuz(const QString &Apartado, const QString &Ejercicio, const QString &Modelo)
{
    auto datos = std::make_unique<TBatuzData>();
    datos->FCon = QStringLiteral("LROE");
    datos->FApa = Apartado;
    // Without the data module the record is still built, with nif and nrs empty.
    if (ModuloDatos) {
        datos->FInte->FNif = ModuloDatos->ValorParamGenerales(QStringLiteral("CIF")).trimmed();
        datos->FInte->FNrs = ModuloDatos->ValorParamGenerales(QStringLiteral("RazonSocial")).trimmed();
    }
    datos->FDrs->FMode = Modelo;
    datos->FDrs->FEjer = Ejercicio;
    return datos;
}

// Runs the stages in order and stops at the first that fails, leaving its message in Resultado.
// Once the service has answered, Resultado holds the text of the reply's headers, and only the
// last step replaces it with the path of the unpacked file.
void TMDEnvioBatuz::EnviarLROE(const QString &XML, const QString &Modelo, const QString &Libro, const QString &Apartado,
                               const QString &Ejercicio, const QString &URL, QString &Resultado)
{
    Resultado.clear();
    const QString carpeta = CarpetaTemporalFiscal();
    const QString archivo = carpeta + QStringLiteral("LROE_") + Modelo + u'_' + Libro + QStringLiteral(".xml");
    const QString comprimido = archivo + QStringLiteral(".gz");
    // Must be the name that EnviarPeticionLROE writes to. The cleanup below relies on it, because
    // that method hands back an empty path on a 403 or a failed connection.
    const QString recibido = carpeta + QStringLiteral("LROE_Respuesta.gz");
    // 9. (and 8.) whatever happens
    BorrarArchivosLROEAlSalir borrar{{archivo, comprimido, recibido}};

    // 1.
    if (!EscribirArchivoLROE(archivo, XML.toUtf8())) {
        Resultado = QStringLiteral("Error: No se puede escribir el archivo ") + archivo;
        return;
    }
    // 2.
    const QString carpetaXSD = generuti::AnadirSeparador(CarpetaPrograma) + QStringLiteral("XSD");
    // The catalogue is asked by model and book together: model "240" with book "1" looks up
    // "240_1".
    const QString esquema = CatalogoEsquemasLROE->Esquema(Modelo, Modelo + u'_' + Libro);
    QString validacion;
    if (esquema.isEmpty())
        validacion = QStringLiteral("No hay esquema para el libro ") + Modelo + u'_' + Libro;
    else
        TbcUtilidades().ValidarXMLConEsquema(archivo, carpetaXSD + u'/' + esquema, carpetaXSD, validacion);
    // An empty text is the only sign that validation passed. A book without a schema also fills
    // it, so such a request is refused and not sent unchecked.
    if (!validacion.isEmpty()) {
        Resultado = QStringLiteral("Error: ") + validacion;
        return;
    }
    // 3.
    QString r;
    TbcGZIP().ComprimirArchivo(archivo, comprimido, r);
    // The gzip helper reports through r, and a text beginning "Error:" is what counts as failure
    // here and after unpacking.
    if (r.startsWith(QLatin1String("Error:"))) {
        Resultado = ComoErrorIntermedio(r);
        return;
    }
    // 4.
    const std::unique_ptr<TBatuzData> datos = CrearDatosBatuz(Apartado, Ejercicio, Modelo);
    // EnviarPeticionLROE only increments the counter. Without this reset, attempts used up by an
    // earlier request would shorten the retries of this one.
    ContadorReintentos = 0;
    QString respuesta, cabeceras;
    EnviarPeticionLROE(comprimido, URL, *datos, respuesta, cabeceras);
    // 5.
    if (cabeceras.startsWith(QLatin1String("Error:"))) {
        Resultado = ComoErrorIntermedio(cabeceras);
        return;
    }
    // 6.
    const QHash<QString, QString> valores = LeerCabecerasLROE(cabeceras);
    // Set even for a reply that was accepted, as the result to fall back on if no reply file can
    // be delivered. Type T, code C and message M give "Error: T|C-M"; a header that did not come
    // leaves its place empty.
    Resultado = QStringLiteral("Error: ") + valores.value(QStringLiteral("eus-bizkaia-n3-tipo-respuesta")) + u'|'
              + valores.value(QStringLiteral("eus-bizkaia-n3-codigo-respuesta")) + u'-'
              + valores.value(QStringLiteral("eus-bizkaia-n3-mensaje-respuesta"));
    // 7.
    const QString id = valores.value(QStringLiteral("eus-bizkaia-n3-identificativo")).trimmed();
    if (id.isEmpty() || respuesta.isEmpty()) return;
    if (!IdentificadorRespuestaValido(id)) {
        Resultado += QStringLiteral(" - Error| Identificador de respuesta no válido: ") + id.left(100);
        return;
    }
    // Left out of the cleanup list on purpose, because this path is what the caller receives.
    const QString destino = carpeta + id + QStringLiteral("_peticion_Resp.xml");
    TbcGZIP().DescomprimirArchivo(respuesta, destino, r);
    if (r.startsWith(QLatin1String("Error:"))) {
        Resultado += ComoErrorIntermedio(r);
        return;
    }
    const QFileInfo info(destino);
    // With no output, or an empty one, the text of the headers stays as the result.
    if (!info.exists() || info.size() == 0) return;
    // Comes before QuitarPrefijoRespuestaLROE, which reads the whole file into memory. The file is
    // removed here explicitly because the cleanup list does not contain it.
    if (info.size() > kMaxRespuestaServicioFiscal) {
        QFile::remove(destino);
        Resultado += QStringLiteral(" - Error| La respuesta descomprimida excede el tamaño máximo de %1 bytes.").arg(kMaxRespuestaServicioFiscal);
        return;
    }
    // If the file cannot be rewritten, Resultado keeps the text of the headers.
    if (QuitarPrefijoRespuestaLROE(destino)) Resultado = destino;
}

void TMDEnvioBatuz::EnviarPeticionLROE(const QString &PathArchivoGZ, const QString &URL, const TBatuzData &Datos,
                                       QString &PathRespuesta, QString &Cabeceras)
{
    // Each pass is a complete attempt that reads the file and builds the request anew. Only a
    // dropped connection goes round again; every other outcome returns.
    for (;;) {
        // 1.
        PathRespuesta.clear();
        Cabeceras.clear();
        QFile gz(PathArchivoGZ);
        // A local file that does not open is reported at once, without a retry.
        if (!gz.open(QIODevice::ReadOnly)) {
            Cabeceras = QStringLiteral("Error: Mensaje: ") + gz.errorString() + QStringLiteral(" - ");
            return;
        }
        const QByteArray cuerpo = gz.readAll();
        gz.close();
        // 2.
        TPeticionHTTP peticion = PeticionServicioFiscal(URL);
        peticion.Metodo = "POST";
        // The body is the gzip file as it stands, hence Content-Encoding. The JSON record can
        // travel as a header value because it is compact and pure ASCII.
        peticion.Cabeceras = {{"Content-Type", "application/octet-stream"},
                              {"Cache-Control", "no-cache"},
                              {"Accept", "*/*"},
                              {"Accept-Encoding", "gzip, deflate, br"},
                              {"Content-Encoding", "gzip"},
                              {"eus-bizkaia-n3-version", "1.0"},
                              {"eus-bizkaia-n3-content-type", "application/xml"},
                              {"eus-bizkaia-n3-data", Datos.JSON()},
                              {"Content-Length", QByteArray::number(cuerpo.size())}};
        peticion.Cuerpo = cuerpo;
        // 3.
        PathRespuesta = CarpetaTemporalFiscal() + QStringLiteral("LROE_Respuesta.gz");
        // Emptied before sending, so that the body of an earlier reply cannot be taken for the
        // answer to this request.
        EscribirArchivoLROE(PathRespuesta, QByteArray());
        TRespuestaHTTP respuesta;
        QString error;
        if (EnviarPeticionHTTP(peticion, respuesta, error)) {
            EscribirArchivoLROE(PathRespuesta, respuesta.Cuerpo);
            // 4. and 5.
            if (respuesta.Estado == 403) {
                Cabeceras = QStringLiteral("403: El servidor ha denegado la solicitud. Puede haber sido bloqueado. Pongase en contacto con soporte de Vuvuri VIR.")
                          + kFinLineaLROE + LineasDeCabecerasLROE(respuesta.Cabeceras);
                // An empty path tells the caller that there is no body to unpack.
                PathRespuesta.clear();
            } else {
                Cabeceras = LineasDeCabecerasLROE(respuesta.Cabeceras);
            }
            return;
        }
        // 5.
        if (error.contains(QLatin1String("Error sending data")) || error.contains(QLatin1String("12030"))) {
            // Zero or a negative value skips the pause.
            if (EsperaEntreIntentos > 0) Esperar(EsperaEntreIntentos);
            // Five failures lead to another attempt; the sixth raises the counter to 6 and ends
            // the loop. This count holds only if the counter was 0 on entry, as EnviarLROE
            // ensures.
            if (++ContadorReintentos > 5) {
                Cabeceras = QStringLiteral("Error: El servicio no responde. Mensaje: ") + error + QStringLiteral(" - ");
                PathRespuesta.clear();
                return;
            }
            continue;
        }
        // Other transport errors are final on their first occurrence. The text must begin with
        // "Error:", since EnviarLROE recognises a failure by it.
        Cabeceras = QStringLiteral("Error: Mensaje: ") + error + QStringLiteral(" - ");
        PathRespuesta.clear();
        return;
    }
}
