#pragma once
// File routines: copying, deleting what a mask matches, listing files through sub-folders and
// the system's temporary folder.
//
// Paths may use "\" or "/" between their parts; the routines give their results with "/".
// A mask is a path whose last part may hold the wildcards "*" and "?", matched as the
// Windows file search matches them: without regard to letter case, "*.*" matching every name.
#include <QString>

// Copies the file, replacing an existing target; false when it could not.
bool CopiarArchivo(const QString &origen, const QString &destino);

// Deletes every entry the mask matches (hidden ones included); true when all went. Matching
// folders ("." and ".." too) are not deleted and make the answer false, and so does a
// read-only file; the other entries are still deleted. Never throws.
bool BorrarArchivos(const QString &mascara);
bool EliminarArchivos(const QString &mascara);

// The ordinary (not hidden) files the masks (one per line) match, in their folders and every
// sub-folder below, with every folder of their paths, sorted without regard to letter case and
// without repeats, CR LF after every line. At the first level a sub-folder is entered only
// when its name matches the mask.
QString ListarArchivosRecursivo(const QString &mascaras);

// The system's temporary folder, ending with the separator.
QString ObtenerCarpetaTemporal();

namespace generuti {
// The path with "/" between its parts.
QString RutaNativa(const QString &ruta);
// The folder followed by one separator: the one it already ends with, else "\" for a path
// written with "\" only, else "/".
QString AnadirSeparador(const QString &carpeta);
// True when the name matches the wildcard pattern as the Windows file search matches it.
bool CoincideMascara(const QString &nombre, const QString &patron);
} // namespace generuti
