// The document program: fills, opens and prints Word documents, prints PDF documents and
// verifies their signatures on the main program's behalf. Exit code 0 on success; on failure
// 1, with the reason on the error output.
#include "tools/documentos/ImpresoraArchivoPDF.h"
#include "tools/documentos/OperacionesDocumentos.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
    const QString operacion = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::unique_ptr<QCoreApplication> aplicacion;
    if (OperacionNecesitaPantalla(operacion)) aplicacion = std::make_unique<QApplication>(argc, argv);
    else aplicacion = std::make_unique<QCoreApplication>(argc, argv);
    UsarImpresoraArchivoPDFSiSePide();
    try {
        EjecutarOperacionDocumentos(aplicacion->arguments().mid(1));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
