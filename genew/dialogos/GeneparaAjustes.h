#pragma once
// The settings texts of the global parameters edited with the INI record editor: the e-mail
// settings (CfgCorreoElectronico) and the AI service settings (CfgIAG), each with its entries
// and their defaults, the values offered for some of them and the entries that are secrets.
#include <QString>
#include <QStringList>

struct TAjustesParametros
{
    // The field of PARAGENE.
    QString Campo;
    // The entries with their defaults, "Name=default" lines with CR LF after each.
    QString Plantilla;
    // The offered values, "Name=value1,value2,…" lines with CR LF after each.
    QString Opciones;
    // The entries stored encrypted and shown masked.
    QStringList Secretos;
};

const TAjustesParametros &AjustesCorreoElectronico();
const TAjustesParametros &AjustesIAG();
