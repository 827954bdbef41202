<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Catalogue</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Configuration</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Eintrag</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;as...</source>
        <translation>Speichern &amp;unter …</translation>
    </message>
    <message>
        <source>&amp;Import Contacts...</source>
        <translation>Kontakte &amp;importieren …</translation>
    </message>
    <message>
        <source>&amp;Export Calendar...</source>
        <translation>Kalender &amp;exportieren …</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Configure</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Ä&amp;ndern</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hin&amp;zufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Statistics</source>
        <translation>&amp;Statistik</translation>
    </message>
    <message>
        <source>&amp;Overview</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Über &amp;Datelark</translation>
    </message>
    <message>
        <source>Datelark</source>
        <translation>Datelark</translation>
    </message>
    <message>
        <source>There is no more room
to place a new entry.</source>
        <translation>Für einen neuen Eintrag
ist kein Platz mehr.</translation>
    </message>
    <message>
        <source>You must select an entry before editing it.</source>
        <translation>Wählen Sie zuerst den Eintrag, den Sie ändern möchten.</translation>
    </message>
    <message>
        <source>Could not put entry in list</source>
        <translation>Der Eintrag konnte nicht in die Liste aufgenommen werden</translation>
    </message>
    <message>
        <source>You must select an entry before deleting it.</source>
        <translation>Wählen Sie zuerst den Eintrag, den Sie löschen möchten.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this entry?</source>
        <translation>Möchten Sie diesen Eintrag wirklich löschen?</translation>
    </message>
    <message>
        <source>Datelark - Delete</source>
        <translation>Datelark - Löschen</translation>
    </message>
    <message>
        <source>You must select an entry before viewing its statistics.</source>
        <translation>Wählen Sie zuerst den Eintrag, dessen Statistik Sie sehen möchten.</translation>
    </message>
    <message>
        <source>Could not update entry data.</source>
        <translation>Die Daten des Eintrags konnten nicht aktualisiert werden.</translation>
    </message>
    <message>
        <source>Datelark - Information</source>
        <translation>Datelark - Information</translation>
    </message>
    <message>
        <source>File has not been saved.
Save it now?</source>
        <translation>Die Datei wurde nicht gespeichert.
Jetzt speichern?</translation>
    </message>
    <message>
        <source>Could not suspend timer!</source>
        <translation>Der Zeitgeber konnte nicht angehalten werden!</translation>
    </message>
    <message>
        <source>Could not set timer!</source>
        <translation>Der Zeitgeber konnte nicht gestellt werden!</translation>
    </message>
    <message>
        <source>Datelark - Error</source>
        <translation>Datelark - Fehler</translation>
    </message>
    <message>
        <source>Datelark - Validation Error</source>
        <translation>Datelark - Ungültige Eingabe</translation>
    </message>
    <message>
        <source>You must select an event before viewing its statistics.</source>
        <translation>Wählen Sie zuerst das Ereignis, dessen Statistik Sie sehen möchten.</translation>
    </message>
    <message>
        <source>The entry of this event is no longer in the book.</source>
        <translation>Der Eintrag dieses Ereignisses ist nicht mehr im Buch.</translation>
    </message>
    <message>
        <source>Impossible Entry Type</source>
        <translation>Ungültige Eintragsart</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>%1-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>C&amp;onfigure</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>De&amp;lete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>List Of Current Entries</source>
        <translation>Liste der Einträge</translation>
    </message>
    <message>
        <source>Initializing</source>
        <translation>Wird gestartet</translation>
    </message>
    <message>
        <source>&amp;Female</source>
        <translation>&amp;Frau</translation>
    </message>
    <message>
        <source>&amp;Male</source>
        <translation>&amp;Mann</translation>
    </message>
    <message>
        <source>&amp;Current person</source>
        <translation>&amp;Aktuell</translation>
    </message>
    <message>
        <source>&amp;Historical person</source>
        <translation>&amp;Historisch</translation>
    </message>
    <message>
        <source>&amp;Anniversary</source>
        <translation>&amp;Jahrestag</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Birth Date</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>Entry Type</source>
        <translation>Eintragsart</translation>
    </message>
    <message>
        <source>Yearly Notes</source>
        <translation>Jährliche Notizen</translation>
    </message>
    <message>
        <source>Update yearly notes:</source>
        <translation>Notizen ändern:</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Today...</source>
        <translation>Heute ...</translation>
    </message>
    <message>
        <source>On next birthday...</source>
        <translation>Am nächsten Geburtstag ...</translation>
    </message>
    <message>
        <source>Notify Current</source>
        <translation>Aktuelle melden</translation>
    </message>
    <message>
        <source>Notify Historical</source>
        <translation>Historische melden</translation>
    </message>
    <message>
        <source>Notify Anniversaries</source>
        <translation>Jahrestage melden</translation>
    </message>
    <message>
        <source>Sundays</source>
        <translation>Sonntags</translation>
    </message>
    <message>
        <source>Mondays</source>
        <translation>Montags</translation>
    </message>
    <message>
        <source>Tuesdays</source>
        <translation>Dienstags</translation>
    </message>
    <message>
        <source>Wednesdays</source>
        <translation>Mittwochs</translation>
    </message>
    <message>
        <source>Thursdays</source>
        <translation>Donnerstags</translation>
    </message>
    <message>
        <source>Fridays</source>
        <translation>Freitags</translation>
    </message>
    <message>
        <source>Saturdays</source>
        <translation>Samstags</translation>
    </message>
    <message>
        <source>Notifications</source>
        <translation>Meldungen</translation>
    </message>
    <message>
        <source>Notify me ...</source>
        <translation>Erinnern ...</translation>
    </message>
    <message>
        <source>days in advance</source>
        <translation>Tage vorher</translation>
    </message>
    <message>
        <source>at</source>
        <translation>um</translation>
    </message>
    <message>
        <source>only on ...</source>
        <translation>nur ...</translation>
    </message>
    <message>
        <source>Life expectancy</source>
        <translation>Lebenserwartung</translation>
    </message>
    <message>
        <source>Females at age...</source>
        <translation>Frauen mit ...</translation>
    </message>
    <message>
        <source>Males at age...</source>
        <translation>Männer mit ...</translation>
    </message>
    <message>
        <source>birth</source>
        <translation>Geburt</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Questions And Suggestions</source>
        <translation>Fragen und Anregungen</translation>
    </message>
    <message>
        <source>These events fell while no check ran:</source>
        <translation>Diese Ereignisse fielen in eine Zeit ohne Prüfung:</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Datelark - Information Edit</source>
        <translation>Datelark - Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Datelark - Configuration</source>
        <translation>Datelark - Optionen</translation>
    </message>
    <message>
        <source>Datelark - Statistical Information</source>
        <translation>Datelark - Statistik</translation>
    </message>
    <message>
        <source>Datelark - About</source>
        <translation>Über Datelark</translation>
    </message>
    <message>
        <source>Missed while Datelark was closed</source>
        <translation>Verpasst, während Datelark aus war</translation>
    </message>
    <message>
        <source>Datelark - Import Contacts</source>
        <translation>Datelark - Kontakte importieren</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Remind me tomorrow</source>
        <translation>Morgen erneut erinnern</translation>
    </message>
    <message>
        <source>&amp;Remind me tomorrow</source>
        <translation>&amp;Morgen erneut erinnern</translation>
    </message>
    <message>
        <source>Start at &amp;Login</source>
        <translation>Bei der &amp;Anmeldung starten</translation>
    </message>
    <message>
        <source>Remind Again on the &amp;Day</source>
        <translation>Am &amp;Tag erneut erinnern</translation>
    </message>
    <message>
        <source>January</source>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Sonntag</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Montag</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Dienstag</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mittwoch</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Donnerstag</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Freitag</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samstag</translation>
    </message>
    <message>
        <source>Aquarius</source>
        <translation>Wassermann</translation>
    </message>
    <message>
        <source>Pisces</source>
        <translation>Fische</translation>
    </message>
    <message>
        <source>Aries</source>
        <translation>Widder</translation>
    </message>
    <message>
        <source>Taurus</source>
        <translation>Stier</translation>
    </message>
    <message>
        <source>Gemini</source>
        <translation>Zwillinge</translation>
    </message>
    <message>
        <source>Cancer</source>
        <translation>Krebs</translation>
    </message>
    <message>
        <source>Leo</source>
        <translation>Löwe</translation>
    </message>
    <message>
        <source>Virgo</source>
        <translation>Jungfrau</translation>
    </message>
    <message>
        <source>Libra</source>
        <translation>Waage</translation>
    </message>
    <message>
        <source>Scorpio</source>
        <translation>Skorpion</translation>
    </message>
    <message>
        <source>Sagittarius</source>
        <translation>Schütze</translation>
    </message>
    <message>
        <source>Capricorn</source>
        <translation>Steinbock</translation>
    </message>
    <message>
        <source>Anniversary</source>
        <translation>Jahrestag</translation>
    </message>
    <message>
        <source>Specific</source>
        <translation>Speziell</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Anniversary Date</source>
        <translation>Datum des Jahrestags</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>Aktuell</translation>
    </message>
    <message>
        <source>Historical</source>
        <translation>Historisch</translation>
    </message>
    <message>
        <source>Could not read last time check.</source>
        <translation>Die Zeit der letzten Prüfung konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Next check in %2.2ld:%2.2ld:%2.2ld.</source>
        <translation>Nächste Prüfung in %2.2ld:%2.2ld:%2.2ld.</translation>
    </message>
    <message>
        <source>-- Done Checking --</source>
        <translation>-- Prüfung beendet --</translation>
    </message>
    <message>
        <source>Checking %.*s %.*s</source>
        <translation>Prüfe %.*s %.*s</translation>
    </message>
    <message>
        <source>&amp;Hide %1</source>
        <translation>%1 &amp;verbergen</translation>
    </message>
    <message>
        <source>&amp;Show %1</source>
        <translation>%1 &amp;anzeigen</translation>
    </message>
    <message>
        <source>The file
%1
was removed or renamed by another program.
This book is kept: Save writes it again.</source>
        <translation>Die Datei
%1
wurde von einem anderen Programm entfernt oder umbenannt.
Dieses Buch bleibt erhalten: „Speichern“ schreibt es erneut.</translation>
    </message>
    <message>
        <source>The file
%1
was changed by another program and cannot be read: %2.
This book is kept: Save writes it again.</source>
        <translation>Die Datei
%1
wurde von einem anderen Programm geändert und kann nicht gelesen werden: %2.
Dieses Buch bleibt erhalten: „Speichern“ schreibt es erneut.</translation>
    </message>
    <message>
        <source>Reloaded: another program changed the book.</source>
        <translation>Neu geladen: Ein anderes Programm hat das Buch geändert.</translation>
    </message>
    <message>
        <source>The file
%1
was changed by another program since it was opened or saved here.
Replace it with this book?
(No opens the changed file instead; this book&apos;s changes are lost.)</source>
        <translation>Die Datei
%1
wurde von einem anderen Programm geändert, seit sie hier geöffnet oder gespeichert wurde.
Soll dieses Buch sie ersetzen?
(„Nein“ öffnet stattdessen die geänderte Datei; die Änderungen dieses Buchs gehen verloren.)</translation>
    </message>
    <message>
        <source>The year %ld is not in the allowed range of %d to %d</source>
        <translation>Das Jahr %ld liegt nicht im erlaubten Bereich von %d bis %d</translation>
    </message>
    <message>
        <source>%5.4ld.%2.2ld.%2.2ld is not a valid date.</source>
        <translation>%5.4ld.%2.2ld.%2.2ld ist kein gültiges Datum.</translation>
    </message>
    <message>
        <source>No entries yet. Press Add to enter a birthday or an anniversary; from then on the daily check tells you when one comes near.</source>
        <translation>Noch keine Einträge. Mit „Hinzufügen“ tragen Sie einen Geburtstag oder Jahrestag ein; von da an sagt Ihnen die tägliche Prüfung, wann einer bevorsteht.</translation>
    </message>
    <message>
        <source>Unable to open file
%1</source>
        <translation>Die Datei konnte nicht geöffnet werden:
%1</translation>
    </message>
    <message>
        <source>Starts at login</source>
        <translation>Startet bei der Anmeldung</translation>
    </message>
    <message>
        <source>added to slot %1: %2, %3</source>
        <translation>auf Platz %1 aufgenommen: %2, %3</translation>
    </message>
    <message>
        <source>skipped: %1, %2</source>
        <translation>übersprungen: %1, %2</translation>
    </message>
    <message>
        <source>The book is full: all %1 slots are used, nothing was added.</source>
        <translation>Das Buch ist voll: Alle %1 Plätze sind belegt, nichts wurde aufgenommen.</translation>
    </message>
    <message numerus="yes">
        <source>Nothing was added; %n skipped.</source>
        <comment>Nothing was added; %n skipped.</comment>
        <translation>
            <numerusform>Nichts wurde aufgenommen; %n übersprungen.</numerusform>
            <numerusform>Nichts wurde aufgenommen; %n übersprungen.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 added, %2 skipped. Save writes them to the book&apos;s file.</source>
        <translation>%1 aufgenommen, %2 übersprungen. „Speichern“ schreibt sie in die Datei des Buchs.</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
    <message>
        <source>Unable to import contacts from
%1
%2</source>
        <translation>Die Kontakte konnten nicht importiert werden:
%1
%2</translation>
    </message>
    <message>
        <source>Export Calendar</source>
        <translation>Kalender exportieren</translation>
    </message>
    <message>
        <source>The file
%1
is the book itself; not overwritten.</source>
        <translation>Die Datei
%1
ist das Buch selbst; sie wurde nicht überschrieben.</translation>
    </message>
    <message>
        <source>Unable to make the calendar
%1</source>
        <translation>Der Kalender konnte nicht erstellt werden:
%1</translation>
    </message>
    <message>
        <source>The calendar was saved as
%1
but the system could not confirm that it is on disk.</source>
        <translation>Der Kalender wurde als
%1
gespeichert, aber das System konnte nicht bestätigen, dass er auf dem Datenträger steht.</translation>
    </message>
    <message>
        <source>Unable to save file
%1
%2</source>
        <translation>Die Datei konnte nicht gespeichert werden:
%1
%2</translation>
    </message>
    <message numerus="yes">
        <source>Calendar written: %n events.</source>
        <comment>Calendar written: %n event.</comment>
        <translation>
            <numerusform>Kalender geschrieben: %n Ereignis.</numerusform>
            <numerusform>Kalender geschrieben: %n Ereignisse.</numerusform>
        </translation>
    </message>
    <message>
        <source>Left out of the calendar, as their month and day make no date:</source>
        <translation>Nicht in den Kalender aufgenommen, da Monat und Tag kein Datum ergeben:</translation>
    </message>
    <message>
        <source>slot %1</source>
        <translation>Platz %1</translation>
    </message>
    <message>
        <source>Another program is writing the file
%1
Try again in a moment.</source>
        <translation>Ein anderes Programm schreibt gerade die Datei
%1
Versuchen Sie es gleich noch einmal.</translation>
    </message>
    <message>
        <source>The book was saved as
%1
but the system could not confirm that it is on disk. Save it again to be sure.</source>
        <translation>Das Buch wurde als
%1
gespeichert, aber das System konnte nicht bestätigen, dass es auf dem Datenträger steht. Speichern Sie es zur Sicherheit noch einmal.</translation>
    </message>
    <message>
        <source>Unable to save file
%1</source>
        <translation>Die Datei konnte nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>Datelark - Upcoming Event!</source>
        <translation>Datelark - Ereignis naht!</translation>
    </message>
    <message>
        <source>Statistical Information</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>About Datelark</source>
        <translation>Über Datelark</translation>
    </message>
    <message>
        <source>Saved. File &gt; Start at Login reminds you at every login.</source>
        <translation>Gespeichert. „Datei &gt; Bei der Anmeldung starten“ erinnert Sie beim Anmelden.</translation>
    </message>
    <message>
        <source>Could not stop starting at login:
%1</source>
        <translation>Der Start bei der Anmeldung konnte nicht ausgeschaltet werden:
%1</translation>
    </message>
    <message>
        <source>Save the book before it can start at login:
%1</source>
        <translation>Speichern Sie das Buch, bevor es bei der Anmeldung starten kann:
%1</translation>
    </message>
    <message>
        <source>A name with control characters or bytes that are not UTF-8 cannot start at login:
%1</source>
        <translation>Ein Name mit Steuerzeichen oder Bytes, die kein UTF-8 sind, kann nicht bei der Anmeldung starten:
%1</translation>
    </message>
    <message>
        <source>Could not start at login:
%1</source>
        <translation>Der Start bei der Anmeldung konnte nicht eingeschaltet werden:
%1</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Made by the Datelark developers</source>
        <translation>Von den Datelark-Entwicklern</translation>
    </message>
    <message>
        <source>We would like to hear what you think of Datelark: your comments and suggestions are always welcome.

Write to us at
%1</source>
        <translation>Wir möchten gern hören, was Sie von Datelark halten: Ihre Anmerkungen und Vorschläge sind stets willkommen.

Schreiben Sie uns an
%1</translation>
    </message>
    <message>
        <source>Datelark - Version %d.%d - for Windows/16

%s</source>
        <translation>Datelark - Version %d.%d - für Windows/16

%s</translation>
    </message>
    <message>
        <source>A&amp;ccounts...</source>
        <translation>&amp;Konten …</translation>
    </message>
    <message>
        <source>After each save the book&apos;s events are published to the calendar, where only the events of this book are changed. At each daily check new people of the address book are added to the book. The password goes to the desktop&apos;s keyring, never to a file.</source>
        <translation>Nach jedem Speichern werden die Ereignisse des Buchs im Kalender veröffentlicht, wobei nur die Ereignisse dieses Buchs geändert werden. Bei jeder täglichen Prüfung werden neue Personen aus dem Adressbuch ins Buch übernommen. Das Passwort wird im Schlüsselbund der Arbeitsumgebung gespeichert, nie in einer Datei.</translation>
    </message>
    <message>
        <source>Calendar: %1</source>
        <translation>Kalender: %1</translation>
    </message>
    <message>
        <source>Address book: %1</source>
        <translation>Adressbuch: %1</translation>
    </message>
    <message>
        <source>plain http:// would send the password unprotected; use https:// (http:// is only for a server on this machine)</source>
        <translation>unverschlüsseltes http:// würde das Passwort ungeschützt senden; verwenden Sie https:// (http:// nur für einen Server auf diesem Rechner)</translation>
    </message>
    <message>
        <source>A password needs the user it belongs to.</source>
        <translation>Ein Passwort braucht den Benutzer, zu dem es gehört.</translation>
    </message>
    <message>
        <source>none set.</source>
        <translation>nicht angegeben.</translation>
    </message>
    <message>
        <source>reached.</source>
        <translation>erreicht.</translation>
    </message>
    <message numerus="yes">
        <source>%n birthdays added from Contacts</source>
        <comment>%n birthday added from Contacts</comment>
        <translation>
            <numerusform>%n Geburtstag aus den Kontakten hinzugefügt</numerusform>
            <numerusform>%n Geburtstage aus den Kontakten hinzugefügt</numerusform>
        </translation>
    </message>
    <message>
        <source>Calendar not updated: %1</source>
        <translation>Kalender nicht aktualisiert: %1</translation>
    </message>
    <message>
        <source>Contacts not read: %1</source>
        <translation>Kontakte nicht gelesen: %1</translation>
    </message>
    <message>
        <source>Calendar up to date.</source>
        <translation>Kalender ist aktuell.</translation>
    </message>
    <message>
        <source>Calendar updated: %1 added, %2 changed, %3 deleted.</source>
        <translation>Kalender aktualisiert: %1 hinzugefügt, %2 geändert, %3 gelöscht.</translation>
    </message>
    <message>
        <source>the server refused the password</source>
        <translation>der Server hat das Passwort abgelehnt</translation>
    </message>
    <message>
        <source>the server asks for a password (File &gt; Accounts)</source>
        <translation>der Server verlangt ein Passwort (Datei &gt; Konten)</translation>
    </message>
    <message>
        <source>Save the book first: its accounts are kept with its file&apos;s name.</source>
        <translation>Speichern Sie das Buch zuerst: Seine Konten werden unter seinem Dateinamen geführt.</translation>
    </message>
    <message>
        <source>Unable to read the accounts
%1</source>
        <translation>Die Konten konnten nicht gelesen werden:
%1</translation>
    </message>
    <message>
        <source>Unable to keep the accounts
%1</source>
        <translation>Die Konten konnten nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>The password could not go to the desktop&apos;s keyring:
%1
Datelark keeps it only while it runs; enter it under Accounts again after its next start.</source>
        <translation>Das Passwort konnte nicht im Schlüsselbund der Arbeitsumgebung gespeichert werden:
%1
Datelark behält es nur, solange es läuft; geben Sie es nach dem nächsten Start unter „Konten“ erneut ein.</translation>
    </message>
    <message>
        <source>Accounts not moved: %1</source>
        <translation>Konten nicht übertragen: %1</translation>
    </message>
    <message>
        <source>Contacts checked: nothing new.</source>
        <translation>Kontakte geprüft: nichts Neues.</translation>
    </message>
    <message>
        <source>Asking the servers...</source>
        <translation>Die Server werden gefragt …</translation>
    </message>
    <message>
        <source>Calendar (CalDAV) URL:</source>
        <translation>Kalender-URL (CalDAV):</translation>
    </message>
    <message>
        <source>Address book (CardDAV) URL:</source>
        <translation>Adressbuch-URL (CardDAV):</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>Datelark - Accounts</source>
        <translation>Datelark - Konten</translation>
    </message>
    <message>
        <source>%1 asks for a password, and no keyring answers (%2). Enter the user and password: Datelark keeps the password only while it runs, and asks again after its next start.</source>
        <translation>%1 verlangt ein Passwort, und kein Schlüsselbund antwortet (%2). Geben Sie Benutzer und Passwort ein: Datelark behält das Passwort nur, solange es läuft, und fragt nach dem nächsten Start wieder.</translation>
    </message>
    <message>
        <source>%1 asks for a password, and the desktop&apos;s keyring holds none for this user. Enter the user and password: the password goes to the keyring.</source>
        <translation>%1 verlangt ein Passwort, und der Schlüsselbund der Arbeitsumgebung enthält keines für diesen Benutzer. Geben Sie Benutzer und Passwort ein: Das Passwort wird im Schlüsselbund gespeichert.</translation>
    </message>
    <message>
        <source>Forget Password needs the user and the URL of its server.</source>
        <translation>„Passwort entfernen“ braucht den Benutzer und die URL seines Servers.</translation>
    </message>
    <message>
        <source>The keyring did not forget the password: %1</source>
        <translation>Der Schlüsselbund konnte das Passwort nicht entfernen: %1</translation>
    </message>
    <message>
        <source>No password of %1 is kept for %2 any more.</source>
        <translation>Für %2 wird kein Passwort von %1 mehr aufbewahrt.</translation>
    </message>
    <message>
        <source>&amp;Forget Password</source>
        <translation>Passwort &amp;entfernen</translation>
    </message>
    <message>
        <source>Age: %ld days old.
</source>
        <translation>Alter: %ld Tage.
</translation>
    </message>
    <message>
        <source>Age:       %ld days old.
Time left: %s years or %ld days
(according to %.35s).</source>
        <translation>Alter:     %ld Tage.
Restzeit:  %s Jahre oder %ld Tage
(nach %.35s).</translation>
    </message>
    <message>
        <source>Age: %ld years or %ld days old.
</source>
        <translation>Alter: %ld Jahre oder %ld Tage.
</translation>
    </message>
    <message>
        <source>Age:       %ld years or %ld days old.
Time left: %s years or %ld days
(according to %.35s).</source>
        <translation>Alter:     %ld Jahre oder %ld Tage.
Restzeit:  %s Jahre oder %ld Tage
(nach %.35s).</translation>
    </message>
    <message>
        <source>%s %s was born on 
%s, %s %ld, %ld.
Astrological sign: %s</source>
        <translation>%1$s %2$s wurde geboren am 
%3$s, %5$ld. %4$s %6$ld.
Sternzeichen: %7$s</translation>
    </message>
    <message>
        <source>Next Birthday...</source>
        <translation>Nächster Geburtstag ...</translation>
    </message>
    <message>
        <source>%s %s
occurred on %s, %s %ld, %ld.</source>
        <translation>%1$s %2$s
war am %3$s, %5$ld. %4$s %6$ld.</translation>
    </message>
    <message>
        <source>Event occurred %ld days ago.
</source>
        <translation>Das Ereignis war vor %ld Tagen.
</translation>
    </message>
    <message>
        <source>Next Anniversary...</source>
        <translation>Nächster Jahrestag ...</translation>
    </message>
    <message>
        <source>Will have occurred
%ld years or %ld days ago.
</source>
        <translation>Es liegt dann
%ld Jahre oder %ld Tage zurück.
</translation>
    </message>
    <message>
        <source>On %s, %s %ld, %ld.
</source>
        <translation>Am %1$s, %3$ld. %2$s %4$ld.
</translation>
    </message>
    <message>
        <source>%s %s was born on 
%s %ld, year unknown.
Astrological sign: %s</source>
        <translation>%1$s %2$s wurde geboren am 
%4$ld. %3$s, Jahr unbekannt.
Sternzeichen: %5$s</translation>
    </message>
    <message>
        <source>Age unknown: the year of
birth is not known.
</source>
        <translation>Alter unbekannt: Das Geburtsjahr
ist nicht bekannt.
</translation>
    </message>
    <message>
        <source>Age unknown.
</source>
        <translation>Alter unbekannt.
</translation>
    </message>
    <message>
        <source>%s %s
occurred on %s %ld, year unknown.</source>
        <translation>%1$s %2$s
war am %4$ld. %3$s, Jahr unbekannt.</translation>
    </message>
    <message>
        <source>Years unknown: the year it
occurred is not known.
</source>
        <translation>Jahre unbekannt: Das Jahr des
Ereignisses ist nicht bekannt.
</translation>
    </message>
    <message>
        <source>Years unknown.
</source>
        <translation>Jahre unbekannt.
</translation>
    </message>
    <message>
        <source>%s %s was born on 
an invalid date: day %ld,
month %ld, year %ld.</source>
        <translation>%1$s %2$s wurde an einem
ungültigen Datum geboren: Tag %3$ld,
Monat %4$ld, Jahr %5$ld.</translation>
    </message>
    <message>
        <source>%s %s
occurred on an invalid date:
day %ld, month %ld, year %ld.</source>
        <translation>%s %s
war an einem ungültigen Datum:
Tag %ld, Monat %ld, Jahr %ld.</translation>
    </message>
    <message>
        <source>No years: invalid date.
</source>
        <translation>Keine Jahre: ungültiges Datum.
</translation>
    </message>
    <message>
        <source>year unknown</source>
        <translation>Jahr unbekannt</translation>
    </message>
    <message>
        <source>before the date</source>
        <translation>vor dem Datum</translation>
    </message>
    <message>
        <source>invalid date</source>
        <translation>ungültiges Datum</translation>
    </message>
    <message>
        <source>%1, %2 %3, %4</source>
        <translation>%1, %3. %2 %4</translation>
    </message>
    <message numerus="yes">
        <source>anniversary, %n years</source>
        <comment>anniversary, %n year</comment>
        <translation>
            <numerusform>Jahrestag, %n Jahr</numerusform>
            <numerusform>Jahrestag, %n Jahre</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>birthday, %n years</source>
        <comment>birthday, %n year</comment>
        <translation>
            <numerusform>Geburtstag, %n Jahr</numerusform>
            <numerusform>Geburtstag, %n Jahre</numerusform>
        </translation>
    </message>
    <message>
        <source>birthday, %1</source>
        <translation>Geburtstag, %1</translation>
    </message>
    <message>
        <source>No age: invalid date.
</source>
        <translation>Kein Alter: ungültiges Datum.
</translation>
    </message>
    <message>
        <source>anniversary, %1</source>
        <translation>Jahrestag, %1</translation>
    </message>
    <message>
        <source>Anniversary today</source>
        <translation>Jahrestag heute</translation>
    </message>
    <message>
        <source>%1 anniversary today</source>
        <translation>%1: Jahrestag heute</translation>
    </message>
    <message>
        <source>Birthday today</source>
        <translation>Geburtstag heute</translation>
    </message>
    <message>
        <source>%1&apos;s birthday today</source>
        <translation>%1 hat heute Geburtstag</translation>
    </message>
    <message>
        <source>Anniversary tomorrow</source>
        <translation>Jahrestag morgen</translation>
    </message>
    <message>
        <source>%1 anniversary tomorrow</source>
        <translation>%1: Jahrestag morgen</translation>
    </message>
    <message>
        <source>Birthday tomorrow</source>
        <translation>Geburtstag morgen</translation>
    </message>
    <message>
        <source>%1&apos;s birthday tomorrow</source>
        <translation>%1 hat morgen Geburtstag</translation>
    </message>
    <message numerus="yes">
        <source>Anniversary in %n days</source>
        <comment>Anniversary in %n day</comment>
        <translation>
            <numerusform>Jahrestag in %n Tag</numerusform>
            <numerusform>Jahrestag in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 anniversary in %n days</source>
        <comment>%1 anniversary in %n day</comment>
        <translation>
            <numerusform>%1: Jahrestag in %n Tag</numerusform>
            <numerusform>%1: Jahrestag in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Birthday in %n days</source>
        <comment>Birthday in %n day</comment>
        <translation>
            <numerusform>Geburtstag in %n Tag</numerusform>
            <numerusform>Geburtstag in %n Tagen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1&apos;s birthday in %n days</source>
        <comment>%1&apos;s birthday in %n day</comment>
        <translation>
            <numerusform>%1 hat in %n Tag Geburtstag</numerusform>
            <numerusform>%1 hat in %n Tagen Geburtstag</numerusform>
        </translation>
    </message>
    <message>
        <source>turns %1</source>
        <translation>wird %1</translation>
    </message>
    <message numerus="yes">
        <source>%n years since the birth</source>
        <comment>%n year since the birth</comment>
        <translation>
            <numerusform>%n Jahr seit der Geburt</numerusform>
            <numerusform>%n Jahre seit der Geburt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n years</source>
        <comment>%n year</comment>
        <translation>
            <numerusform>%n Jahr</numerusform>
            <numerusform>%n Jahre</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n events while Datelark was closed</source>
        <comment>%n event while Datelark was closed</comment>
        <translation>
            <numerusform>%n Ereignis verpasst, während Datelark geschlossen war</numerusform>
            <numerusform>%n Ereignisse verpasst, während Datelark geschlossen war</numerusform>
        </translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>No such file</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine gewöhnliche Datei</translation>
    </message>
    <message numerus="yes">
        <source>Not a whole Datelark document (%n bytes)</source>
        <comment>Not a whole Datelark document (%n bytes)</comment>
        <translation>
            <numerusform>Kein vollständiges Datelark-Dokument (%n Byte)</numerusform>
            <numerusform>Kein vollständiges Datelark-Dokument (%n Bytes)</numerusform>
        </translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Ordner</translation>
    </message>
    <message>
        <source>too large for a vCard file</source>
        <translation>zu groß für eine vCard-Datei</translation>
    </message>
    <message>
        <source>%1 (year unknown)</source>
        <translation>%1 (Jahr unbekannt)</translation>
    </message>
    <message>
        <source>anniversary %1</source>
        <translation>Jahrestag %1</translation>
    </message>
    <message>
        <source>birthday %1</source>
        <translation>Geburtstag %1</translation>
    </message>
    <message>
        <source>anniversary &quot;%1&quot; is in an encoding this program cannot read</source>
        <translation>Jahrestag „%1“ ist in einer Kodierung, die dieses Programm nicht lesen kann</translation>
    </message>
    <message>
        <source>birthday &quot;%1&quot; is in an encoding this program cannot read</source>
        <translation>Geburtstag „%1“ ist in einer Kodierung, die dieses Programm nicht lesen kann</translation>
    </message>
    <message>
        <source>anniversary &quot;%1&quot; is text, not a date</source>
        <translation>Jahrestag „%1“ ist Text, kein Datum</translation>
    </message>
    <message>
        <source>birthday &quot;%1&quot; is text, not a date</source>
        <translation>Geburtstag „%1“ ist Text, kein Datum</translation>
    </message>
    <message>
        <source>anniversary &quot;%1&quot; has the year %2, outside -4000 to 4000</source>
        <translation>Jahrestag „%1“ hat das Jahr %2, außerhalb von -4000 bis 4000</translation>
    </message>
    <message>
        <source>birthday &quot;%1&quot; has the year %2, outside -4000 to 4000</source>
        <translation>Geburtstag „%1“ hat das Jahr %2, außerhalb von -4000 bis 4000</translation>
    </message>
    <message>
        <source>anniversary &quot;%1&quot; is not a calendar date</source>
        <translation>Jahrestag „%1“ ist kein Kalenderdatum</translation>
    </message>
    <message>
        <source>birthday &quot;%1&quot; is not a calendar date</source>
        <translation>Geburtstag „%1“ ist kein Kalenderdatum</translation>
    </message>
    <message>
        <source>anniversary &quot;%1&quot; is not a date</source>
        <translation>Jahrestag „%1“ ist kein Datum</translation>
    </message>
    <message>
        <source>birthday &quot;%1&quot; is not a date</source>
        <translation>Geburtstag „%1“ ist kein Datum</translation>
    </message>
    <message>
        <source>card %1</source>
        <translation>Karte %1</translation>
    </message>
    <message>
        <source>no birthday or anniversary</source>
        <translation>kein Geburtstag und kein Jahrestag</translation>
    </message>
    <message>
        <source>(read as UTF-8, though labelled %1)</source>
        <translation>(als UTF-8 gelesen, obwohl als %1 bezeichnet)</translation>
    </message>
    <message>
        <source>the card gives no name</source>
        <translation>die Karte nennt keinen Namen</translation>
    </message>
    <message>
        <source>the name has letters a Datelark book cannot store, not even written in Latin letters</source>
        <translation>der Name hat Buchstaben, die ein Datelark-Buch nicht speichern kann, auch nicht in lateinischer Schrift</translation>
    </message>
    <message>
        <source>%1 is already in slot %2</source>
        <translation>%1 steht schon auf Platz %2</translation>
    </message>
    <message>
        <source>%1: the book is full</source>
        <translation>%1: das Buch ist voll</translation>
    </message>
    <message>
        <source>(stored as %1)</source>
        <translation>(gespeichert als %1)</translation>
    </message>
    <message>
        <source>(stored as %1, in Latin letters and cut to 19 characters)</source>
        <translation>(gespeichert als %1, in lateinischer Schrift und auf 19 Zeichen gekürzt)</translation>
    </message>
    <message>
        <source>(stored as %1, cut to 19 characters)</source>
        <translation>(gespeichert als %1, auf 19 Zeichen gekürzt)</translation>
    </message>
    <message>
        <source>its name is in a charset or encoding this program cannot read</source>
        <translation>ihr Name ist in einem Zeichensatz oder einer Kodierung, die dieses Programm nicht lesen kann</translation>
    </message>
    <message>
        <source>holds binary data, not vCards</source>
        <translation>enthält Binärdaten, keine vCards</translation>
    </message>
    <message>
        <source>the card has no END:VCARD; the file may be cut short</source>
        <translation>der Karte fehlt END:VCARD; die Datei ist vielleicht abgeschnitten</translation>
    </message>
    <message>
        <source>holds no vCard (no BEGIN:VCARD line)</source>
        <translation>enthält keine vCard (keine Zeile BEGIN:VCARD)</translation>
    </message>
    <message>
        <source>is UTF-16 text that is cut or damaged</source>
        <translation>ist UTF-16-Text, der abgeschnitten oder beschädigt ist</translation>
    </message>
    <message>
        <source>holds more than %1 cards</source>
        <translation>enthält mehr als %1 Karten</translation>
    </message>
    <message>
        <source>%1: cannot be read</source>
        <translation>%1: kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>no home folder is known to keep the accounts in</source>
        <translation>kein persönlicher Ordner bekannt, in dem die Konten aufbewahrt werden können</translation>
    </message>
    <message>
        <source>libcurl could not start</source>
        <translation>libcurl konnte nicht starten</translation>
    </message>
    <message>
        <source>libcurl could not start a connection</source>
        <translation>libcurl konnte keine Verbindung aufbauen</translation>
    </message>
    <message>
        <source>the server redirected the request away from %1; not followed</source>
        <translation>der Server hat die Anfrage von %1 weg umgeleitet; der Umleitung wurde nicht gefolgt</translation>
    </message>
    <message>
        <source>the server redirected the request out of %1; not followed</source>
        <translation>der Server hat die Anfrage aus %1 hinaus umgeleitet; der Umleitung wurde nicht gefolgt</translation>
    </message>
    <message>
        <source>the server redirected the request more than %1 times</source>
        <translation>der Server hat die Anfrage mehr als %1-mal umgeleitet</translation>
    </message>
    <message>
        <source>the server&apos;s answer is larger than 256 MiB</source>
        <translation>die Antwort des Servers ist größer als 256 MiB</translation>
    </message>
    <message>
        <source>the server refused the user name or password (401 Unauthorized): give --user NAME and the password in DATELARK_PASSWORD, ~/.netrc or the keyring</source>
        <translation>der Server hat den Benutzernamen oder das Passwort abgelehnt (401 Unauthorized): geben Sie --user NAME und das Passwort in DATELARK_PASSWORD, ~/.netrc oder dem Schlüsselbund an</translation>
    </message>
    <message>
        <source>the server does not let this user do that (403 Forbidden)</source>
        <translation>der Server erlaubt diesem Benutzer das nicht (403 Forbidden)</translation>
    </message>
    <message>
        <source>the server has nothing at that URL (404 Not Found)</source>
        <translation>der Server hat unter dieser URL nichts (404 Not Found)</translation>
    </message>
    <message>
        <source>the server does not allow that there (405 Method Not Allowed)</source>
        <translation>der Server erlaubt das dort nicht (405 Method Not Allowed)</translation>
    </message>
    <message>
        <source>the folder above it does not exist (409 Conflict)</source>
        <translation>der Ordner darüber existiert nicht (409 Conflict)</translation>
    </message>
    <message>
        <source>changed on the server since it was read (412 Precondition Failed)</source>
        <translation>auf dem Server geändert, seit es gelesen wurde (412 Precondition Failed)</translation>
    </message>
    <message>
        <source>the server has no room left (507 Insufficient Storage)</source>
        <translation>der Server hat keinen Platz mehr (507 Insufficient Storage)</translation>
    </message>
    <message>
        <source>the server answered %1</source>
        <translation>der Server hat mit %1 geantwortet</translation>
    </message>
    <message>
        <source>cannot reach %1: %2</source>
        <translation>%1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>the server&apos;s answer does not describe that URL</source>
        <translation>die Antwort des Servers beschreibt diese URL nicht</translation>
    </message>
    <message>
        <source>cannot make the calendar: %1</source>
        <translation>der Kalender kann nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>cannot read what the collection holds: %1</source>
        <translation>der Inhalt der Sammlung kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>is a calendar, not an address book</source>
        <translation>ist ein Kalender, kein Adressbuch</translation>
    </message>
    <message>
        <source>is an address book, not a calendar</source>
        <translation>ist ein Adressbuch, kein Kalender</translation>
    </message>
    <message>
        <source>no calendar there</source>
        <translation>dort ist kein Kalender</translation>
    </message>
    <message>
        <source>no address book there</source>
        <translation>dort ist kein Adressbuch</translation>
    </message>
    <message>
        <source>is not a calendar</source>
        <translation>ist kein Kalender</translation>
    </message>
    <message>
        <source>is not an address book</source>
        <translation>ist kein Adressbuch</translation>
    </message>
    <message>
        <source>the server gave no ETag to write some events safely</source>
        <translation>der Server hat kein ETag genannt, um einige Ereignisse sicher zu schreiben</translation>
    </message>
    <message>
        <source>the server&apos;s answer is too large</source>
        <translation>die Antwort des Servers ist zu groß</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no XML</source>
        <translation>die Antwort des Servers ist kein XML</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no well-formed XML</source>
        <translation>die Antwort des Servers ist kein wohlgeformtes XML</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no well-formed XML: %1</source>
        <translation>die Antwort des Servers ist kein wohlgeformtes XML: %1</translation>
    </message>
    <message>
        <source>the server&apos;s answer is no WebDAV multistatus</source>
        <translation>die Antwort des Servers ist kein WebDAV-Multistatus</translation>
    </message>
    <message>
        <source>libical could not start a calendar</source>
        <translation>libical konnte keinen Kalender anlegen</translation>
    </message>
    <message>
        <source>libical refused the event of slot %1</source>
        <translation>libical hat das Ereignis von Platz %1 abgelehnt</translation>
    </message>
    <message>
        <source>libical could not write the calendar</source>
        <translation>libical konnte den Kalender nicht schreiben</translation>
    </message>
    <message>
        <source>no desktop session bus to reach a keyring on</source>
        <translation>kein Sitzungsbus der Arbeitsumgebung, über den ein Schlüsselbund erreichbar wäre</translation>
    </message>
    <message>
        <source>the keyring: %1</source>
        <translation>der Schlüsselbund: %1</translation>
    </message>
    <message>
        <source>the keyring did not keep the password</source>
        <translation>der Schlüsselbund hat das Passwort nicht behalten</translation>
    </message>
    <message>
        <source>cannot load %1: %2</source>
        <translation>%1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>%1 (%2) lacks %3</source>
        <translation>in %1 (%2) fehlt %3</translation>
    </message>
    <message>
        <source>Cannot keep the file&apos;s owner and group: %1</source>
        <translation>Besitzer und Gruppe der Datei konnten nicht beibehalten werden: %1</translation>
    </message>
    <message>
        <source>no home folder is known (HOME is not set)</source>
        <translation>kein persönlicher Ordner bekannt (HOME ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>.</source>
        <comment>decimal separator</comment>
        <translation>,</translation>
    </message>
    <message>
        <source>the URL has a bad port</source>
        <translation>die URL hat einen ungültigen Port</translation>
    </message>
    <message>
        <source>the URL names no host that can be reached</source>
        <translation>die URL nennt keinen erreichbaren Host</translation>
    </message>
    <message>
        <source>the URL is not an http:// or https:// URL</source>
        <translation>die URL ist keine http://- oder https://-URL</translation>
    </message>
    <message>
        <source>the URL has a character a URL cannot hold as it stands (a space, a backslash, a non-ASCII letter): escape it with %</source>
        <translation>die URL enthält ein Zeichen, das eine URL so nicht enthalten kann (ein Leerzeichen, einen Backslash, einen Buchstaben außerhalb von ASCII): maskieren Sie es mit %</translation>
    </message>
    <message>
        <source>the URL holds a user name or password, which a URL shows to anyone who sees it; give the user with --user and the password in DATELARK_PASSWORD or ~/.netrc</source>
        <translation>die URL enthält einen Benutzernamen oder ein Passwort, und eine URL zeigt beides jedem, der sie sieht; geben Sie den Benutzer mit --user und das Passwort in DATELARK_PASSWORD oder ~/.netrc an</translation>
    </message>
    <message>
        <source>vCard Files (*.VCF)</source>
        <translation>vCard-Dateien (*.VCF)</translation>
    </message>
    <message>
        <source>iCalendar Files (*.ICS)</source>
        <translation>iCalendar-Dateien (*.ICS)</translation>
    </message>
    <message>
        <source>Datelark Files (*.DLK)</source>
        <translation>Datelark-Dateien (*.DLK)</translation>
    </message>
    <message>
        <source>Hour of the daily check</source>
        <translation>Stunde der täglichen Prüfung</translation>
    </message>
    <message>
        <source>Minute of the daily check</source>
        <translation>Minute der täglichen Prüfung</translation>
    </message>
    <message>
        <source>Females at birth</source>
        <translation>Frauen bei Geburt</translation>
    </message>
    <message>
        <source>Males at birth</source>
        <translation>Männer bei Geburt</translation>
    </message>
    <message>
        <source>Only on Sundays</source>
        <translation>Nur sonntags</translation>
    </message>
    <message>
        <source>Only on Mondays</source>
        <translation>Nur montags</translation>
    </message>
    <message>
        <source>Only on Tuesdays</source>
        <translation>Nur dienstags</translation>
    </message>
    <message>
        <source>Only on Wednesdays</source>
        <translation>Nur mittwochs</translation>
    </message>
    <message>
        <source>Only on Thursdays</source>
        <translation>Nur donnerstags</translation>
    </message>
    <message>
        <source>Only on Fridays</source>
        <translation>Nur freitags</translation>
    </message>
    <message>
        <source>Only on Saturdays</source>
        <translation>Nur samstags</translation>
    </message>
    <message>
        <source>the proxy&apos;s name is not known</source>
        <translation>der Name des Proxys ist unbekannt</translation>
    </message>
    <message>
        <source>the server&apos;s name is not known</source>
        <translation>der Name des Servers ist unbekannt</translation>
    </message>
    <message>
        <source>no connection to the server</source>
        <translation>keine Verbindung zum Server</translation>
    </message>
    <message>
        <source>the server did not answer in time</source>
        <translation>der Server hat nicht rechtzeitig geantwortet</translation>
    </message>
    <message>
        <source>no secure connection could be made</source>
        <translation>keine sichere Verbindung möglich</translation>
    </message>
    <message>
        <source>the server&apos;s certificate is not trusted</source>
        <translation>dem Zertifikat des Servers wird nicht vertraut</translation>
    </message>
    <message>
        <source>the server sent no answer</source>
        <translation>der Server hat keine Antwort gesendet</translation>
    </message>
    <message>
        <source>the connection broke off</source>
        <translation>die Verbindung ist abgebrochen</translation>
    </message>
</context>
</TS>
