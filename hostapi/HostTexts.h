/*
 * Declares the host's user-visible texts as constexpr HostText constants that hold only a pointer
 * to the Czech wording. Translation happens each time text() or the QString conversion runs,
 * through QCoreApplication::translate in the "Host" context, which returns the Czech source itself
 * while no translator supplies a match. Because each constant is inline constexpr, it is a single
 * object across all translation units, which lets diarTypeName keep their addresses in a constexpr
 * table. The file also holds the diary editor's duration table, which pairs each label with its
 * length in days.
 */
#pragma once

#include "hostapi/HostCoreGlobal.h"

#include <QString>

namespace Host {

// A text of the host named by its resource identifier. The Czech wording is the host's
// own; it goes through the "Host" translation context so a translation can be added.
struct ORV_HOSTCORE_EXPORT HostText
{
    // A string literal with static storage; the struct neither owns nor copies it, and it is also
    // the key under which a translation is looked up.
    const char *source;
    QString text() const;
    // Implicit, so a HostText can go wherever a QString is expected; each conversion translates
    // again, following the translators installed at that moment.
    operator QString() const { return text(); }
};

// The one table of host texts. Texts with "%1" take arguments through QString::arg().
// clang-format off
inline constexpr HostText _cMsgAtention           {"Upozornění"};
inline constexpr HostText _cMsgQuestion           {"Dotaz"};
inline constexpr HostText _cMsgError              {"Chyba"};
// The light wizard's record counter and the word its version line starts with.
inline constexpr HostText _cProgressRecord        {"%1 z %2"};
inline constexpr HostText _cVersion               {"Verze"};
inline constexpr HostText _cPluginDSTreeLink      {"Záznamy zatříděné ve stromu"};
inline constexpr HostText _cPluginDSSelection     {"Záznamy výběru"};
inline constexpr HostText _cPluginDSFilter        {"Výsledek hledání"};
// The three _cPluginSet prompts match the three _cPluginDS sources above in the same order: tree,
// selection, search result.
inline constexpr HostText _cPluginSetTreeLink     {"Zvolte složku stromu, jejíž záznamy se mají zpracovat."};
inline constexpr HostText _cPluginSetSelection    {"Zvolte výběr, jehož záznamy se mají zpracovat."};
inline constexpr HostText _cPluginSetFilter       {"Zvolte výsledek hledání, jehož záznamy se mají zpracovat."};
inline constexpr HostText _cPluginOperationCancel {"Přejete si operaci přerušit?"};
// A '&' marks the next letter as the button's keyboard accelerator, so each translation of these
// labels needs one as well.
inline constexpr HostText _cButOK                 {"&OK"};
inline constexpr HostText _cButCancel             {"&Storno"};
inline constexpr HostText _cButHelp               {"&Nápověda"};
inline constexpr HostText _cButNext               {"&Další >"};
inline constexpr HostText _cButPrev               {"< &Zpět"};
// The same words as the OK and Storno buttons, without an accelerator marker.
inline constexpr HostText _rMsgDlgOK              {"OK"};
inline constexpr HostText _rMsgDlgCancel          {"Storno"};
// Labels of the profile commands; _cProfilInfo below fills in the profile name as %1 and the site
// number as %2.
inline constexpr HostText _cProfilManager         {"Správce profilů"};
inline constexpr HostText _cProfilOpen            {"Otevřít profil"};
inline constexpr HostText _cProfilOpenDialog      {"Vyberte složku profilu"};
inline constexpr HostText _cProfilClose           {"Zavřít profil"};
// %1 and %2 are separate places, filled in order by two chained arg() calls.
inline constexpr HostText _cProfilInfo            {"Profil %1 (pobočka %2)"};
inline constexpr HostText _cMixAdmin              {"Správce"};
inline constexpr HostText _cMixGuest              {"Host"};
inline constexpr HostText _cAPP_SetUser           {"Nastavení uživatele"};
inline constexpr HostText _cNoFullName            {"Zadejte jméno a příjmení uživatele."};
inline constexpr HostText _cNoLogName             {"Zadejte přihlašovací jméno uživatele."};
inline constexpr HostText _cNoDomName             {"Zadejte unikátní jméno uživatele."};
inline constexpr HostText _cNoValidName           {"Toto jméno je vyhrazeno pro vestavěného uživatele."};
inline constexpr HostText _cNoFullNameExists      {"Uživatel s tímto jménem už v profilu je."};
inline constexpr HostText _rErrLogNameExists      {"Uživatel s tímto přihlašovacím jménem už v profilu je."};
inline constexpr HostText _cNoDomNameExists       {"Uživatel s tímto unikátním jménem už v profilu je."};
inline constexpr HostText _cNoRecordExists        {"Záznam už neexistuje."};
inline constexpr HostText _rNoFirmExists          {"Firma už neexistuje."};
inline constexpr HostText _rNoPersonExists        {"Osoba už neexistuje."};
inline constexpr HostText _rNoNoteExists          {"Poznámka už neexistuje."};
inline constexpr HostText _rQuerySaveChanges      {"Uložit provedené změny?"};
inline constexpr HostText _cExplorerTree          {"Strom"};
inline constexpr HostText _cExplorerSelection     {"Výběr"};
// Same wording as _cPluginDSFilter. Qt looks up identical source texts in one context as one
// entry, so both always translate alike.
inline constexpr HostText _cExplorerFilter        {"Výsledek hledání"};
// The diary: messages, window titles, type names (singular, plural of 2–4, plural of 5 and
// more), alarm units and the time formats of the lists.
inline constexpr HostText _cDiarNoFilter          {"Nemáte právo číst diáře, filtr nelze použít."};
inline constexpr HostText _cDiarNoSearch          {"Nemáte právo číst diáře, hledat v nich nelze."};
inline constexpr HostText _cDiarNoExpiredEvents   {"V diáři nejsou žádné prošlé nesplněné události."};
// A statement and a question kept as two separate texts.
inline constexpr HostText _cDiarConflict1         {"Událost se časově překrývá s jinou událostí."};
inline constexpr HostText _cDiarConflict2         {"Přejete si ji přesto uložit?"};
inline constexpr HostText _cDiarNoActualUser      {"Mezi příjemci události nejste vy. Přejete si ji přesto uložit?"};
// In this text and the next two, %1 takes a user's name.
inline constexpr HostText _cDiarNoRights          {"Nemáte potřebná práva do diáře uživatele %1."};
inline constexpr HostText _cDiarNoOwnerRights     {"Události uživatele %1 nemůžete vytvářet jeho jménem."};
inline constexpr HostText _cDiarNoUser            {"Uživatel %1 v profilu není."};
inline constexpr HostText _cDiarHiddenEvent       {"Tato událost je soukromá."};
inline constexpr HostText _cDiarNoEvent           {"Událost už v diáři není."};
inline constexpr HostText _cDiarAlarmTitle        {"Upozornění na události"};
inline constexpr HostText _cDiarExpiredTitle      {"Nesplněné události"};
// Each count label ends with a colon and a space, ready for the number that follows;
// _cDiarCurrentTime ends at the colon.
inline constexpr HostText _cDiarAlarmCount        {"Počet upozornění: "};
inline constexpr HostText _cDiarExpiredCount      {"Počet nesplněných událostí: "};
inline constexpr HostText _cDiarSearchCount       {"Počet nalezených událostí: "};
inline constexpr HostText _cDiarCurrentTime       {"Aktuální čas:"};
inline constexpr HostText _cDiarNotDesc           {"Zadejte popis události."};
// Ends with a colon and a space before the example that completes the sentence.
inline constexpr HostText _cDiarErrorDate         {"Neplatné datum. Zadejte datum například takto: "};
inline constexpr HostText _cDiarErrorTime         {"Neplatný čas. Zadejte čas například takto: "};
inline constexpr HostText _cDiarErrorNumber       {"Zadejte celé číslo."};
inline constexpr HostText _cDiarErrorPerc         {"Procento splnění musí být od 0 do 100."};
inline constexpr HostText _cDiarErrorInter        {"Konec události musí následovat po jejím začátku."};
inline constexpr HostText _cDiarErrorPlus         {"Hodnota nesmí být záporná."};
inline constexpr HostText _cDiarErrorPlus0        {"Hodnota musí být větší než 0."};
inline constexpr HostText _cDiarErrorPlus1        {"Den v měsíci musí být od 1 do 31."};
inline constexpr HostText _cDiarErrorPlus2        {"Zvolte alespoň jeden den v týdnu."};
inline constexpr HostText _cDiarErrorAlarm        {"Zvolte alespoň jeden způsob upozornění."};
inline constexpr HostText _cDiarErrorAlarmI       {"Opakování upozornění nesmí být delší než jeho předstih."};
inline constexpr HostText _cDiarErrorSub          {"Zadejte alespoň jednoho příjemce události."};
inline constexpr HostText _cDeleteActivity        {"Přejete si smazat aktivitu?"};
inline constexpr HostText _cDeleteToDo            {"Přejete si smazat úkol?"};
inline constexpr HostText _cDeleteAnni            {"Přejete si smazat výročí?"};
inline constexpr HostText _cDeletePlan            {"Přejete si smazat plán?"};
inline constexpr HostText _cDeleteNewTodo         {"Přejete si smazat bezčasový úkol?"};
inline constexpr HostText _cDeleteEvent           {"Přejete si smazat událost?"};
inline constexpr HostText _rPriority0             {"Vysoká"};
inline constexpr HostText _rPriority1             {"Střední"};
inline constexpr HostText _rPriority2             {"Nízká"};
inline constexpr HostText _rPriority3             {"<neuvedeno>"};
// Rows 0 to 5 of the Names table in diarTypeName point at these triples, so a type's number and
// the digit in its constants' names must stay equal.
inline constexpr HostText _cDiarType0             {"aktivita"};
inline constexpr HostText _cDiarType0s2           {"aktivity"};
inline constexpr HostText _cDiarType0s5           {"aktivit"};
inline constexpr HostText _cDiarType1             {"úkol"};
inline constexpr HostText _cDiarType1s2           {"úkoly"};
inline constexpr HostText _cDiarType1s5           {"úkolů"};
// All three forms share one source text, so diarTypeName returns the same word for any count of
// type 2.
inline constexpr HostText _cDiarType2             {"výročí"};
inline constexpr HostText _cDiarType2s2           {"výročí"};
inline constexpr HostText _cDiarType2s5           {"výročí"};
inline constexpr HostText _cDiarType3             {"plán"};
inline constexpr HostText _cDiarType3s2           {"plány"};
inline constexpr HostText _cDiarType3s5           {"plánů"};
inline constexpr HostText _cDiarType4             {"vícedenní aktivita"};
inline constexpr HostText _cDiarType4s2           {"vícedenní aktivity"};
inline constexpr HostText _cDiarType4s5           {"vícedenních aktivit"};
inline constexpr HostText _cDiarType5             {"bezčasový úkol"};
inline constexpr HostText _cDiarType5s2           {"bezčasové úkoly"};
inline constexpr HostText _cDiarType5s5           {"bezčasových úkolů"};
// Each unit has a single form, with no singular or 2 to 4 variant.
inline constexpr HostText _cDiarUnitMinutes       {"minut"};
inline constexpr HostText _cDiarUnitHours         {"hodin"};
inline constexpr HostText _cDiarUnitDays          {"dní"};
inline constexpr HostText _cDiarUnitMonths        {"měsíců"};
inline constexpr HostText _cDiarUnitYears         {"let"};
// Format patterns rather than prose: a translation must supply a pattern, not a phrase.
inline constexpr HostText _cDiarTimeFormat        {"h:nn"};
inline constexpr HostText _cDiarDayFormat         {"d.m.yyyy"};
inline constexpr HostText _cDiarAgeFormat         {"%1 let"};
// clang-format on

// The editor's duration table: entries 0..12 the lengths of an activity, 13..22 whole days.
struct DiarDuration
{
    // Label, translated like any other HostText.
    HostText text;
    // Length in days, given as minutes over 1440 or hours over 24. So "30 minut" is about 0.0208
    // and "1,5 hodiny" is 0.0625, and the last entry counts a month as 30 days.
    double days;
};
// clang-format off
inline constexpr DiarDuration DiarDurations[23] = {
    {{"5 minut"}, 5 / 1440.0},   {{"10 minut"}, 10 / 1440.0}, {{"15 minut"}, 15 / 1440.0},
    {{"20 minut"}, 20 / 1440.0}, {{"30 minut"}, 30 / 1440.0}, {{"45 minut"}, 45 / 1440.0},
    {{"1 hodina"}, 1 / 24.0},    {{"1,5 hodiny"}, 1.5 / 24},  {{"2 hodiny"}, 2 / 24.0},
    {{"3 hodiny"}, 3 / 24.0},    {{"4 hodiny"}, 4 / 24.0},    {{"6 hodin"}, 6 / 24.0},
    {{"8 hodin"}, 8 / 24.0},
    {{"1 den"}, 1},     {{"2 dny"}, 2},     {{"3 dny"}, 3},        {{"4 dny"}, 4},        {{"5 dní"}, 5},
    {{"1 týden"}, 7},   {{"2 týdny"}, 14},  {{"3 týdny"}, 21},     {{"4 týdny"}, 28},     {{"1 měsíc"}, 30}};
// clang-format on

// The name of diary event type 0..5 for `count` events in Czech: 1 "úkol", 2 to 4 "úkoly",
// 0 and 5 or more "úkolů"; an unknown type gives an empty text.
ORV_HOSTCORE_EXPORT QString diarTypeName(int type, qint64 count = 1);

} // namespace Host
