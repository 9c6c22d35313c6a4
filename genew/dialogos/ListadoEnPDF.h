#pragma once
// Printing one document to a PDF file through its listing form, for the senders of documents
// by e-mail: the listing form of the class is opened (its presets written by the caller),
// minimized, made to write the PDF file without preview and closed; then the PDF delay passes.
// A listing that wrote no file (no format, nothing selected, cancelled) is told to the user.
//
// The listing form needs the members ImpresoraIncondicional, VisualizacionPrevia (a check box),
// pbListar and pbListarClick.
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiProcesos.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/SpeedButton.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>

#include <functional>

inline const QString &AvisoSinDocumentoPDF()
{
    static const QString aviso =
        QStringLiteral("¡No se ha generado el documento en formato PDF! El correo electrónico no ha sido enviado.");
    return aviso;
}

// The progress window of one sending, closed on every way out.
class ProgresoEnvioDocumento
{
public:
    ProgresoEnvioDocumento(const QString &Titulo, const QString &Mensaje) : m_titulo(Titulo)
    {
        TModuloDatos::MensajeProgreso(QStringLiteral("ON"), m_titulo, Mensaje, QString());
    }
    ~ProgresoEnvioDocumento()
    {
        try {
            TModuloDatos::MensajeProgreso(QStringLiteral("OFF"), m_titulo, QString(), QString());
        } catch (...) {
        }
    }
    void Mensaje(const QString &Texto) { TModuloDatos::MensajeProgreso(QString(), m_titulo, Texto, QString()); }
    ProgresoEnvioDocumento(const ProgresoEnvioDocumento &) = delete;
    ProgresoEnvioDocumento &operator=(const ProgresoEnvioDocumento &) = delete;

private:
    QString m_titulo;
};

// The temporary files of one sending, removed on every way out.
class ArchivosTemporalesDocumento
{
public:
    explicit ArchivosTemporalesDocumento(const QStringList &Archivos) : m_archivos(Archivos) {}
    ~ArchivosTemporalesDocumento()
    {
        for (const QString &a : m_archivos) QFile::remove(a);
    }
    ArchivosTemporalesDocumento(const ArchivosTemporalesDocumento &) = delete;
    ArchivosTemporalesDocumento &operator=(const ArchivosTemporalesDocumento &) = delete;

private:
    QStringList m_archivos;
};

// The listing run alone, telling nothing: true when the file is there and holds something.
// Preparar, when given, sets the opened form's own controls before it lists.
template <class TListado>
bool GenerarPDFConListado(const QString &Clase, const QString &NombreForm, const QString &Archivo,
                          const std::function<void(TListado &)> &Preparar = {})
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.LlamarPrograma"));
    QPointer<TListado> listado = qobject_cast<TListado *>(ModuloDatos->LlamarPrograma(Clase, NombreForm, QStringLiteral("Create")));
    if (!listado) throw ENoDisponible(Clase);
    try {
        if (listado->SubWindow()) listado->SubWindow()->showMinimized();
        else listado->showMinimized();
        if (Preparar) Preparar(*listado);
        listado->ImpresoraIncondicional = QStringLiteral("PDF:") + Archivo;
        listado->VisualizacionPrevia->setChecked(false);
        listado->pbListarClick(listado->pbListar);
    } catch (...) {
        if (listado) listado->Close();
        throw;
    }
    if (listado) listado->Close();
    // The delay covers a file still being written; one already there needs no wait.
    if (!(QFileInfo::exists(Archivo) && QFileInfo(Archivo).size() > 0)) Esperar(RetardoGrabacionPDF);
    const QFileInfo pdf(Archivo);
    return pdf.exists() && pdf.size() > 0;
}

// True when the file is there and holds something; otherwise the user is told.
template <class TListado>
bool ListarEnPDF(const QString &Clase, const QString &NombreForm, const QString &Archivo)
{
    if (GenerarPDFConListado<TListado>(Clase, NombreForm, Archivo)) return true;
    MensajeSegunSilencio(AvisoSinDocumentoPDF());
    return false;
}
