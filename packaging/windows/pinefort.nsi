; The setup program of the Pinefort desktop client. The build passes:
;   VERSION    the project version, major.minor.patch
;   PROGRAM    pinefort.exe as the build made it
;   KIT        SkinKit.dll, the copy the program carries
;   ICON       the program icon (.ico)
;   OUTFILE    where to write the setup program
;
; Install mode: an administrator's elevated run installs for all users under
; Program Files; anyone else installs for the current user under
; %LOCALAPPDATA%\Programs. /CurrentUser forces the per-user install.
; Other switches: /S (silent), /D=<folder> (last, unquoted), /DesktopShortcut
; (also in silent mode).
Unicode true
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel highest
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define APP_NAME "松果堡桌面版"
!define APP_NAME_EN "Pinefort"
!define PUBLISHER "Pinefort"
!define FOLDER_NAME "Pinefort"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pinefort"
!define SHORTCUT_NAME "${APP_NAME}.lnk"

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var InstallMode         ; "machine" or "user"
Var PreviousFolder      ; the folder a previous install of this mode is in

; --- Pages and languages (Simplified Chinese first: the default) ----------
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderPageOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString SectionProgram ${LANG_SIMPCHINESE} "程序"
LangString SectionProgram ${LANG_ENGLISH} "Program"
LangString SectionDesktop ${LANG_SIMPCHINESE} "桌面快捷方式"
LangString SectionDesktop ${LANG_ENGLISH} "Desktop shortcut"
LangString NeedsAdmin ${LANG_SIMPCHINESE} "为所有用户卸载需要管理员权限。"
LangString NeedsAdmin ${LANG_ENGLISH} "Uninstalling for all users needs administrator rights."

; --- The setup program's own version record ------------------------------
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${APP_NAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${APP_NAME} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "OriginalFilename" "pinefort-${VERSION}-setup.exe"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "${PUBLISHER}"

; --- Install mode ----------------------------------------------------------
!macro SelectInstallMode un
Function ${un}SelectInstallMode
  ; Shell folders and SHCTX follow: all users and HKLM, or the user and HKCU.
  ${If} $InstallMode == "machine"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ReadRegStr $PreviousFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
FunctionEnd
!macroend
!insertmacro SelectInstallMode ""
!insertmacro SelectInstallMode "un."

Function .onInit
  StrCpy $InstallMode "user"
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${If} ${Errors}
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 == "Admin"
      StrCpy $InstallMode "machine"
    ${EndIf}
  ${EndIf}
  Call SelectInstallMode

  ; /D= sets $INSTDIR before this runs; otherwise upgrade in place, or the
  ; default folder of the mode.
  ${If} $INSTDIR == ""
    ${If} $PreviousFolder != ""
      StrCpy $INSTDIR $PreviousFolder
    ${ElseIf} $InstallMode == "machine"
      StrCpy $INSTDIR "$PROGRAMFILES\${FOLDER_NAME}"
    ${Else}
      StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
    ${EndIf}
  ${EndIf}

  ; The desktop shortcut: asked for, or kept from the install upgraded.
  ReadRegDWORD $R2 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
  ClearErrors
  ${GetOptions} $R0 "/DesktopShortcut" $R1
  ${IfNot} ${Errors}
  ${OrIf} $R2 == 1
    SectionGetFlags 1 $R1
    IntOp $R1 $R1 | ${SF_SELECTED}
    SectionSetFlags 1 $R1
  ${EndIf}
FunctionEnd

Function SkipFolderPageOnUpgrade
  ${If} $PreviousFolder == $INSTDIR
    Abort
  ${EndIf}
FunctionEnd

; --- Install ---------------------------------------------------------------
Section "!$(SectionProgram)" SectionProgramId
  SectionIn RO

  ; An install of this mode in another folder is removed first, so that one
  ; copy remains.
  ${If} $PreviousFolder != ""
  ${AndIf} $PreviousFolder != $INSTDIR
  ${AndIf} ${FileExists} "$PreviousFolder\uninstall.exe"
    ExecWait '"$PreviousFolder\uninstall.exe" /S _?=$PreviousFolder'
    Delete "$PreviousFolder\uninstall.exe"
    RMDir "$PreviousFolder"
  ${EndIf}

  SetOutPath "$INSTDIR"
  SetOverwrite on
  File "/oname=pinefort.exe" "${PROGRAM}"
  ; A hidden file cannot be replaced by a plain create: clear it first. The
  ; program finds the library present and never writes it.
  ${If} ${FileExists} "$INSTDIR\SkinKit.dll"
    SetFileAttributes "$INSTDIR\SkinKit.dll" NORMAL
  ${EndIf}
  File "/oname=SkinKit.dll" "${KIT}"
  SetFileAttributes "$INSTDIR\SkinKit.dll" HIDDEN
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${SHORTCUT_NAME}" "$INSTDIR\pinefort.exe" "" "$INSTDIR\pinefort.exe" 0

  ${GetSize} "$INSTDIR" "/M=pinefort.exe /S=0K /G=0" $0 $1 $2
  ${GetSize} "$INSTDIR" "/M=SkinKit.dll /S=0K /G=0" $3 $1 $2
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $4 $1 $2
  IntOp $0 $0 + $3
  IntOp $0 $0 + $4
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP_NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\pinefort.exe",0'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Off unless chosen on the components page or with /DesktopShortcut. The
; entry remembers it, so that the uninstaller removes only a shortcut that
; the setup program made.
Section /o "$(SectionDesktop)" SectionDesktopId
  CreateShortcut "$DESKTOP\${SHORTCUT_NAME}" "$INSTDIR\pinefort.exe" "" "$INSTDIR\pinefort.exe" 0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 1
SectionEnd

; --- Uninstall -------------------------------------------------------------
Function un.onInit
  ; The mode is the one whose entry names this folder.
  StrCpy $InstallMode "user"
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    StrCpy $InstallMode "machine"
    UserInfo::GetAccountType
    Pop $R1
    ${If} $R1 != "Admin"
      MessageBox MB_ICONSTOP|MB_OK "$(NeedsAdmin)" /SD IDOK
      Abort
    ${EndIf}
  ${EndIf}
  Call un.SelectInstallMode
FunctionEnd

; Only the names the setup program placed; the folder goes only when empty.
Section "Uninstall"
  Delete "$INSTDIR\pinefort.exe"
  SetFileAttributes "$INSTDIR\SkinKit.dll" NORMAL
  Delete "$INSTDIR\SkinKit.dll"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${SHORTCUT_NAME}"
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $0 == 1
    Delete "$DESKTOP\${SHORTCUT_NAME}"
  ${EndIf}

  ${If} $PreviousFolder == $INSTDIR
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  ${EndIf}
SectionEnd
