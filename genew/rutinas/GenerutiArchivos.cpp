#include "genew/rutinas/GenerutiArchivos.h"

#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/StringList.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>
#include <system_error>

namespace {

// Folder and name pattern of a mask ("/a/b/*.txt" → "/a/b", "*.txt").
struct Mascara {
    QString carpeta;
    QString patron;
};

Mascara PartirMascara(const QString &mascara)
{
    const QString ruta = generuti::RutaNativa(mascara);
    const qsizetype barra = ruta.lastIndexOf(u'/');
    if (barra < 0)
        return {QString(), ruta};
    return {barra == 0 ? QStringLiteral("/") : ruta.left(barra), ruta.mid(barra + 1)};
}

QString Unir(const QString &carpeta, const QString &nombre)
{
    if (carpeta.isEmpty())
        return nombre;
    return carpeta.endsWith(u'/') ? carpeta + nombre : carpeta + u'/' + nombre;
}

enum class Busqueda { Todo, Archivos, ArchivosYCarpetas };

// The entries of the folder whose names match the pattern, in the folder's order.
QFileInfoList Buscar(const Mascara &m, Busqueda busqueda)
{
    QDir::Filters filtros = QDir::Files;
    if (busqueda != Busqueda::Archivos)
        filtros |= QDir::Dirs;
    if (busqueda == Busqueda::Todo)
        filtros |= QDir::Hidden | QDir::System;
    QDir carpeta(m.carpeta.isEmpty() ? QStringLiteral(".") : m.carpeta);
    if (m.patron.isEmpty() || !carpeta.exists())
        return {};
    QFileInfoList encontrados;
    if (busqueda == Busqueda::Todo) {
        // The Windows search also reports the folder itself and its parent.
        for (const QString &punto : {QStringLiteral("."), QStringLiteral("..")})
            if (generuti::CoincideMascara(punto, m.patron))
                encontrados.append(QFileInfo(Unir(m.carpeta, punto)));
    }
    const QFileInfoList entradas = carpeta.entryInfoList(filtros | QDir::NoDotAndDotDot,
                                                         QDir::Name);
    for (const QFileInfo &entrada : entradas)
        if (generuti::CoincideMascara(entrada.fileName(), m.patron))
            encontrados.append(entrada);
    return encontrados;
}

// Restores the normal cursor however the listing ends.
class CursorEsperaArchivo
{
public:
    CursorEsperaArchivo()
        : m_activo(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_activo)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~CursorEsperaArchivo()
    {
        if (m_activo)
            QGuiApplication::restoreOverrideCursor();
    }
    CursorEsperaArchivo(const CursorEsperaArchivo &) = delete;
    CursorEsperaArchivo &operator=(const CursorEsperaArchivo &) = delete;

private:
    bool m_activo;
};

TStringList ListaOrdenadaSinRepetir()
{
    TStringList lista;
    lista.setSorted(true);
    lista.setDuplicates(TDuplicates::dupIgnore);
    return lista;
}

} // namespace

namespace generuti {

QString RutaNativa(const QString &ruta)
{
    QString r = ruta;
    return r.replace(u'\\', u'/');
}

QString AnadirSeparador(const QString &carpeta)
{
    if (carpeta.endsWith(u'/') || carpeta.endsWith(u'\\'))
        return carpeta;
    const bool conBarraInvertida = carpeta.contains(u'\\') && !carpeta.contains(u'/');
    return carpeta + (conBarraInvertida ? u'\\' : u'/');
}

bool CoincideMascara(const QString &nombre, const QString &patron)
{
    if (patron == u"*" || patron == u"*.*")
        return true;
    QString expresion;
    for (const QChar c : patron) {
        if (c == u'*')
            expresion += QStringLiteral(".*");
        else if (c == u'?')
            expresion += u'.';
        else
            expresion += QRegularExpression::escape(QString(c));
    }
    // "name.*" also matches a name without extension, as the Windows search does.
    if (expresion.endsWith(QStringLiteral("\\..*")))
        expresion = expresion.left(expresion.size() - 4) + QStringLiteral("(\\..*)?");
    const QRegularExpression re(QRegularExpression::anchoredPattern(expresion),
                                QRegularExpression::CaseInsensitiveOption
                                    | QRegularExpression::DotMatchesEverythingOption);
    return re.match(nombre).hasMatch();
}

} // namespace generuti

bool CopiarArchivo(const QString &origen, const QString &destino)
{
    const QFileInfo fuente(generuti::RutaNativa(origen));
    if (!fuente.isFile())
        return false;
    std::error_code error;
    std::filesystem::copy_file(fuente.filesystemAbsoluteFilePath(),
                               std::filesystem::path(generuti::RutaNativa(destino).toStdU16String()),
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

bool BorrarArchivos(const QString &mascara)
{
    try {
        const Mascara m = PartirMascara(mascara);
        bool resultado = true;
        for (const QFileInfo &entrada : Buscar(m, Busqueda::Todo)) {
            const bool carpeta = entrada.isDir() && !entrada.isSymLink();
            const bool soloLectura = !entrada.isSymLink()
                && !(entrada.permissions() & QFileDevice::WriteOwner);
            if (carpeta || soloLectura || !QFile::remove(Unir(m.carpeta, entrada.fileName())))
                resultado = false;
        }
        return resultado;
    } catch (...) {
        return false;
    }
}

bool EliminarArchivos(const QString &mascara)
{
    return BorrarArchivos(mascara);
}

QString ListarArchivosRecursivo(const QString &mascaras)
{
    const CursorEsperaArchivo cursor;
    TStringList archivos = ListaOrdenadaSinRepetir();
    QStringList pendientes = generuti::LeerLineas(mascaras);
    QSet<QString> visitadas; // a folder reached twice (through links) is searched once
    while (!pendientes.isEmpty()) {
        QStringList nuevas;
        for (const QString &mascara : pendientes) {
            const Mascara m = PartirMascara(mascara);
            for (const QFileInfo &f : Buscar(m, Busqueda::Archivos))
                archivos.Add(Unir(m.carpeta, f.fileName()));
        }
        for (const QString &mascara : pendientes) {
            const Mascara m = PartirMascara(mascara);
            for (const QFileInfo &f : Buscar(m, Busqueda::ArchivosYCarpetas)) {
                if (!f.isDir() || f.isSymLink())
                    continue;
                const QString real = f.canonicalFilePath();
                if (visitadas.contains(real))
                    continue;
                visitadas.insert(real);
                nuevas.append(Unir(Unir(m.carpeta, f.fileName()), QStringLiteral("*.*")));
            }
        }
        pendientes = nuevas;
    }

    TStringList resultado = ListaOrdenadaSinRepetir();
    for (const QString &archivo : archivos) {
        // Each folder of the path, one line per level; a network path ("//server") adds none.
        const QString carpeta = archivo.left(std::max<qsizetype>(0, archivo.lastIndexOf(u'/')));
        if (!carpeta.startsWith(QStringLiteral("//"))) {
            const QStringList partes = carpeta.split(u'/');
            QString camino;
            for (qsizetype i = 0; i < partes.size(); ++i) {
                if (partes.at(i).isEmpty()) {
                    if (i == 0) { // the root of an absolute path
                        camino = QStringLiteral("/");
                        continue;
                    }
                    break;
                }
                camino = (camino.isEmpty() || camino == u"/") ? camino + partes.at(i)
                                                              : camino + u'/' + partes.at(i);
                resultado.Add(camino);
            }
        }
        resultado.Add(archivo);
    }
    return resultado.Text();
}

QString ObtenerCarpetaTemporal()
{
    return generuti::AnadirSeparador(QDir::tempPath());
}
