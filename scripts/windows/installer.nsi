; The per-user installer of Tesvora, made by scripts/windows/build.sh:
;   makensis -DVERSION=1.2 -DSTAGE=<program folder> -DOUTFILE=<Tesvora-Setup.exe> installer.nsi
; It installs into %LOCALAPPDATA%\Programs\Tesvora, adds Start-menu and desktop shortcuts and an
; uninstaller, and registers in "Apps" for the current user only: no admin rights are asked for.
Unicode true
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!ifndef VERSION
  !define VERSION "1.2"
!endif
!ifndef STAGE
  !error "STAGE must name the program folder to install"
!endif
!ifndef OUTFILE
  !define OUTFILE "Tesvora-Setup.exe"
!endif

!define APPNAME "Tesvora"
!define APPNAME_ZH "Tesvora 试卷生成"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tesvora"

Name "${APPNAME_ZH}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tesvora"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${APPNAME} ${VERSION}"

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tesvora.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

; Removes one of the folders windeployqt makes.
!macro REMOVE_QT_FOLDER NAME
  RMDir /r "$INSTDIR\${NAME}"
!macroend

Section "Tesvora" SecMain
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Tesvora"
  CreateShortcut "$SMPROGRAMS\Tesvora\${APPNAME_ZH}.lnk" "$INSTDIR\tesvora.exe"
  CreateShortcut "$SMPROGRAMS\Tesvora\卸载 Tesvora.lnk" "$INSTDIR\Uninstall.exe"
  CreateShortcut "$DESKTOP\${APPNAME_ZH}.lnk" "$INSTDIR\tesvora.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APPNAME_ZH}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tesvora"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tesvora.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$DESKTOP\${APPNAME_ZH}.lnk"
  RMDir /r "$SMPROGRAMS\Tesvora"
  ; What was installed, and no more: banks a teacher put in Excel格式 (or keeps in
  ; Documents\Tesvora题库) stay, and the folders go only when they are empty.
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  !insertmacro REMOVE_QT_FOLDER "platforms"
  !insertmacro REMOVE_QT_FOLDER "styles"
  !insertmacro REMOVE_QT_FOLDER "imageformats"
  !insertmacro REMOVE_QT_FOLDER "iconengines"
  !insertmacro REMOVE_QT_FOLDER "printsupport"
  !insertmacro REMOVE_QT_FOLDER "generic"
  !insertmacro REMOVE_QT_FOLDER "networkinformation"
  !insertmacro REMOVE_QT_FOLDER "tls"
  !insertmacro REMOVE_QT_FOLDER "translations"
  Delete "$INSTDIR\Excel格式\安全知识题库.xlsx"
  RMDir "$INSTDIR\Excel格式"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
