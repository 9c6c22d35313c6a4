#pragma once
// A multipart/form-data body: text fields and one file each, in the order they are added.
// Names and file names are written quoted, with quotes and line breaks percent-encoded as
// browsers do.
#include <QByteArray>
#include <QString>

class TFormularioMultiparte
{
public:
    TFormularioMultiparte();
    void AgregarCampo(const QString &Nombre, const QString &Valor);
    void AgregarArchivo(const QString &Nombre, const QString &NombreArchivo, const QString &TipoMIME,
                        const QByteArray &Contenido);
    QByteArray Cuerpo() const;
    QByteArray TipoContenido() const;

private:
    QByteArray m_limite;
    QByteArray m_cuerpo;
};
