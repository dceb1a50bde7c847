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
;
; Nothing is written before the checks pass, and a silent run never does what
; an interactive one would have asked about: it ends with its own exit code.
Unicode true
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel highest
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh

!define APP_NAME "松果堡桌面版"
!define APP_NAME_EN "Pinefort"
!define PUBLISHER "Pinefort"
!define FOLDER_NAME "Pinefort"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pinefort"
!define SHORTCUT_NAME "${APP_NAME}.lnk"
!define BACKUP_SUFFIX ".setup-backup"

; Exit codes besides NSIS's own 0 (done), 1 (cancelled) and 2 (stopped).
!define EXIT_PROGRAM_RUNNING 3   ; pinefort.exe runs from a folder to be changed
!define EXIT_WRITE_FAILED 4      ; a file could not be written or removed
!define EXIT_OTHER_INSTALL 5     ; an install of the other scope stays
!define EXIT_DOWNGRADE 6         ; a newer version is installed

Name "${APP_NAME}"
OutFile "${OUTFILE}"
BrandingText "${APP_NAME} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

Var InstallMode         ; "machine" or "user"
Var IsAdmin             ; 1 when the account is an administrator's
Var PreviousFolder      ; the folder a previous install of this mode is in
Var OtherFolder         ; the folder of an install of the other mode
Var ReplaceOther        ; 1 when that install is to be replaced
Var KeptDesktopShortcut ; 1 when the install upgraded has its desktop shortcut
Var EarlierFolder       ; argument of RemoveEarlierInstall
Var RunningFolder       ; argument of WaitProgramClosed
Var Running             ; its result: 1 when the program still runs there
Var ErrorCode           ; a failed call's GetLastError
Var Reason              ; the system's text for it
Var FailedFile          ; the path whose write failed, "" while all went well
Var CreatedFolder       ; 1 when this run created $INSTDIR
Var ProgramState        ; per placed file: 0 untouched, 1 replaced, 2 new
Var KitState
Var UninstallerState
Var CompareA            ; arguments and result of un.SameBytes
Var CompareB
Var Same
Var Candidate           ; argument and result of un.IsTemporaryKitName
Var IsOurs
Var CharsText           ; arguments and result of un.AllCharsIn
Var CharsAllowed
Var CharsOk

; --- Pages and languages (Simplified Chinese first: the default) ----------
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderPageOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_LEAVE AskToCloseProgram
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
LangString CloseProgram ${LANG_SIMPCHINESE} "${APP_NAME}正在运行（$RunningFolder）。$\r$\n请先关闭游戏，然后点“重试”。"
LangString CloseProgram ${LANG_ENGLISH} "${APP_NAME} is running from $RunningFolder.$\r$\nClose the game, then choose Retry."
LangString WriteFailed ${LANG_SIMPCHINESE} "无法写入 $FailedFile：$\r$\n$Reason$\r$\n$\r$\n安装已停止，被替换的文件均已恢复。"
LangString WriteFailed ${LANG_ENGLISH} "Cannot write $FailedFile:$\r$\n$Reason$\r$\n$\r$\nThe setup stopped; any file it had replaced is back as it was."
LangString RemoveFailed ${LANG_SIMPCHINESE} "无法删除 $FailedFile：$\r$\n$Reason$\r$\n$\r$\n卸载已停止，没有删除任何文件。"
LangString RemoveFailed ${LANG_ENGLISH} "Cannot remove $FailedFile:$\r$\n$Reason$\r$\n$\r$\nThe uninstall stopped; nothing was removed."
LangString ScopeMachine ${LANG_SIMPCHINESE} "所有用户"
LangString ScopeMachine ${LANG_ENGLISH} "all users"
LangString ScopeUser ${LANG_SIMPCHINESE} "当前用户"
LangString ScopeUser ${LANG_ENGLISH} "the current user"
LangString ReplaceOther ${LANG_SIMPCHINESE} "$OtherFolder 中已有为$R5安装的${APP_NAME}。$\r$\n要删除它，改装在这里吗？"
LangString ReplaceOther ${LANG_ENGLISH} "${APP_NAME} is already installed for $R5 in $OtherFolder.$\r$\nRemove it and install here instead?"
LangString OtherNeedsAdmin ${LANG_SIMPCHINESE} "$OtherFolder 中已有为所有用户安装的${APP_NAME}。$\r$\n只有管理员可以替换它。"
LangString OtherNeedsAdmin ${LANG_ENGLISH} "${APP_NAME} is already installed for all users in $OtherFolder.$\r$\nOnly an administrator can replace it."
LangString OtherRemoveFailed ${LANG_SIMPCHINESE} "无法删除 $EarlierFolder 中原有的安装（代码 $0）。$\r$\n安装已停止，被替换的文件均已恢复。"
LangString OtherRemoveFailed ${LANG_ENGLISH} "The install in $EarlierFolder could not be removed (code $0).$\r$\nThe setup stopped; any file it had replaced is back as it was."
LangString ConfirmDowngrade ${LANG_SIMPCHINESE} "已安装的版本 $R3 比此版本 ${VERSION} 新。$\r$\n仍要安装旧版本吗？"
LangString ConfirmDowngrade ${LANG_ENGLISH} "The installed version $R3 is newer than this one, ${VERSION}.$\r$\nInstall the older version anyway?"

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

; --- Shared by the setup program and the uninstaller ----------------------
!macro SharedFunctions un
Function ${un}SelectInstallMode
  ; Shell folders and SHCTX follow: all users and HKLM, or the user and HKCU.
  ${If} $InstallMode == "machine"
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  ReadRegStr $PreviousFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
FunctionEnd

; Sets $Running to 1 when the pinefort.exe in $RunningFolder runs: the image
; of a running program cannot be opened for writing (a sharing violation).
Function ${un}CheckRunning
  Push $0
  Push $1
  StrCpy $Running 0
  ${If} ${FileExists} "$RunningFolder\pinefort.exe"
    System::Call 'kernel32::CreateFileW(w "$RunningFolder\pinefort.exe", i 0x40000000, i 7, i 0, i 3, i 0x80, i 0) i .r0 ?e'
    Pop $1
    ${If} $0 == -1
      ${If} $1 == 32
        StrCpy $Running 1
      ${EndIf}
    ${Else}
      System::Call 'kernel32::CloseHandle(i r0)'
    ${EndIf}
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

; Asks the player to close the game until it is closed or they cancel; a
; silent run cancels at once. $Running is 1 after a cancel.
Function ${un}WaitProgramClosed
  ${Do}
    Call ${un}CheckRunning
    ${If} $Running == 0
      ${ExitDo}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(CloseProgram)" /SD IDCANCEL IDRETRY retry
    ${ExitDo}
    retry:
  ${Loop}
FunctionEnd

; $Reason: the system's own words for $ErrorCode.
Function ${un}DescribeError
  Push $0
  Push $1
  System::Call 'kernel32::FormatMessageW(i 0x1200, i 0, i $ErrorCode, i 0, w .r0, i ${NSIS_MAX_STRLEN}, i 0) i .r1'
  ${If} $1 == 0
    StrCpy $0 ""
  ${EndIf}
  ${Do}
    StrCpy $1 $0 1 -1
    ${If} $1 != "$\r"
    ${AndIf} $1 != "$\n"
      ${ExitDo}
    ${EndIf}
    StrCpy $0 $0 -1
  ${Loop}
  StrCpy $Reason "$0 ($ErrorCode)"
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro SharedFunctions ""
!insertmacro SharedFunctions "un."

; --- Install checks ---------------------------------------------------------
Function .onInit
  StrCpy $InstallMode "user"
  StrCpy $IsAdmin 0
  UserInfo::GetAccountType
  Pop $R1
  ${If} $R1 == "Admin"
    StrCpy $IsAdmin 1
  ${EndIf}
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/CurrentUser" $R1
  ${If} ${Errors}
  ${AndIf} $IsAdmin == 1
    StrCpy $InstallMode "machine"
  ${EndIf}
  Call SelectInstallMode
  Call CheckOtherMode
  Call CheckDowngrade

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

  ; The desktop shortcut: asked for, or kept from the install upgraded as
  ; long as the player has not deleted it since.
  ReadRegDWORD $R2 SHCTX "${UNINSTALL_KEY}" "DesktopShortcut"
  ${If} $R2 == 1
  ${AndIfNot} ${FileExists} "$DESKTOP\${SHORTCUT_NAME}"
    StrCpy $R2 0
  ${EndIf}
  StrCpy $KeptDesktopShortcut $R2
  ClearErrors
  ${GetOptions} $R0 "/DesktopShortcut" $R1
  ${IfNot} ${Errors}
  ${OrIf} $R2 == 1
    SectionGetFlags 1 $R1  ; the desktop section
    IntOp $R1 $R1 | ${SF_SELECTED}
    SectionSetFlags 1 $R1
  ${EndIf}
FunctionEnd

; An install of the other mode (per machine against per user) would be a
; second copy with a second entry: offer to replace it, or stop.
Function CheckOtherMode
  StrCpy $ReplaceOther 0
  ${If} $InstallMode == "machine"
    ReadRegStr $OtherFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R5 "$(ScopeUser)"
  ${Else}
    ReadRegStr $OtherFolder HKLM "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R5 "$(ScopeMachine)"
  ${EndIf}
  ${If} $OtherFolder == ""
    Return
  ${EndIf}
  ${If} $InstallMode == "user"
  ${AndIf} $IsAdmin != 1
    MessageBox MB_ICONSTOP|MB_OK "$(OtherNeedsAdmin)" /SD IDOK
    SetErrorLevel ${EXIT_OTHER_INSTALL}
    Quit
  ${EndIf}
  MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 "$(ReplaceOther)" /SD IDNO IDYES replace
  SetErrorLevel ${EXIT_OTHER_INSTALL}
  Quit
  replace:
  StrCpy $ReplaceOther 1
FunctionEnd

Function CheckDowngrade
  ReadRegStr $R3 SHCTX "${UNINSTALL_KEY}" "DisplayVersion"
  ${If} $R3 == ""
    Return
  ${EndIf}
  ${VersionCompare} "${VERSION}" "$R3" $R4
  ${If} $R4 == 2
    MessageBox MB_ICONQUESTION|MB_YESNO|MB_DEFBUTTON2 "$(ConfirmDowngrade)" /SD IDNO IDYES downgrade
    SetErrorLevel ${EXIT_DOWNGRADE}
    Quit
    downgrade:
  ${EndIf}
FunctionEnd

Function SkipFolderPageOnUpgrade
  ${If} $PreviousFolder == $INSTDIR
    Abort
  ${EndIf}
FunctionEnd

; --- Placing the files --------------------------------------------------
; Puts $PLUGINSDIR\stage\NAME in place of $INSTDIR\NAME. A file it replaces is
; renamed aside first: the rename keeps its bytes, times and attributes for a
; restore. STATE becomes 1 (replaced) or 2 (new); on a failure $FailedFile and
; $ErrorCode say where and why.
!macro PlaceFile NAME STATE
  ${If} $FailedFile == ""
    StrCpy ${STATE} 2
    ${If} ${FileExists} "$INSTDIR\${NAME}"
      System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\${NAME}${BACKUP_SUFFIX}", i 0x80)'
      System::Call 'kernel32::DeleteFileW(w "$INSTDIR\${NAME}${BACKUP_SUFFIX}")'
      System::Call 'kernel32::MoveFileW(w "$INSTDIR\${NAME}", w "$INSTDIR\${NAME}${BACKUP_SUFFIX}") i .r0 ?e'
      Pop $ErrorCode
      ${If} $0 == 0
        StrCpy ${STATE} 0
        StrCpy $FailedFile "$INSTDIR\${NAME}"
      ${Else}
        StrCpy ${STATE} 1
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $FailedFile == ""
    System::Call 'kernel32::CopyFileW(w "$PLUGINSDIR\stage\${NAME}", w "$INSTDIR\${NAME}", i 1) i .r0 ?e'
    Pop $ErrorCode
    ${If} $0 == 0
      StrCpy $FailedFile "$INSTDIR\${NAME}"
    ${EndIf}
  ${EndIf}
!macroend

; Undoes PlaceFile: removes what it wrote and renames the old file back.
!macro RestoreFile NAME STATE
  ${If} ${STATE} != 0
    System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\${NAME}", i 0x80)'
    System::Call 'kernel32::DeleteFileW(w "$INSTDIR\${NAME}")'
  ${EndIf}
  ${If} ${STATE} == 1
    System::Call 'kernel32::MoveFileW(w "$INSTDIR\${NAME}${BACKUP_SUFFIX}", w "$INSTDIR\${NAME}")'
  ${EndIf}
  StrCpy ${STATE} 0
!macroend

!macro DropBackup NAME
  System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\${NAME}${BACKUP_SUFFIX}", i 0x80)'
  System::Call 'kernel32::DeleteFileW(w "$INSTDIR\${NAME}${BACKUP_SUFFIX}")'
!macroend

Function CreateInstallFolder
  StrCpy $CreatedFolder 0
  ${If} ${FileExists} "$INSTDIR\*.*"
    Return
  ${EndIf}
  StrCpy $CreatedFolder 1
  CreateDirectory "$INSTDIR"
  ${IfNot} ${FileExists} "$INSTDIR\*.*"
    System::Call 'kernel32::CreateDirectoryW(w "$INSTDIR", i 0) i .r0 ?e'
    Pop $ErrorCode
    StrCpy $FailedFile "$INSTDIR"
  ${EndIf}
FunctionEnd

; pinefort.exe, the hidden SkinKit.dll and the uninstaller, from the stage.
Function PlaceProgramFiles
  StrCpy $ProgramState 0
  StrCpy $KitState 0
  StrCpy $UninstallerState 0
  !insertmacro PlaceFile "pinefort.exe" $ProgramState
  !insertmacro PlaceFile "SkinKit.dll" $KitState
  ${If} $FailedFile == ""
    System::Call 'kernel32::SetFileAttributesW(w "$INSTDIR\SkinKit.dll", i 2) i .r0 ?e'
    Pop $ErrorCode
    ${If} $0 == 0
      StrCpy $FailedFile "$INSTDIR\SkinKit.dll"
    ${EndIf}
  ${EndIf}
  !insertmacro PlaceFile "uninstall.exe" $UninstallerState
FunctionEnd

Function RestoreProgramFiles
  !insertmacro RestoreFile "uninstall.exe" $UninstallerState
  !insertmacro RestoreFile "SkinKit.dll" $KitState
  !insertmacro RestoreFile "pinefort.exe" $ProgramState
  ${If} $CreatedFolder == 1
    RMDir "$INSTDIR"
  ${EndIf}
FunctionEnd

; Stops the install after a failed write, with everything as it was.
Function StopAfterWriteFailure
  Call RestoreProgramFiles
  Call DescribeError
  MessageBox MB_ICONSTOP|MB_OK "$(WriteFailed)" /SD IDOK
  SetErrorLevel ${EXIT_WRITE_FAILED}
  Abort
FunctionEnd

; Runs the uninstaller of the install in $EarlierFolder in place and waits
; for it; $0 is its exit code.
Function RemoveEarlierInstall
  StrCpy $0 0
  ${IfNot} ${FileExists} "$EarlierFolder\uninstall.exe"
    Return
  ${EndIf}
  ClearErrors
  ExecWait '"$EarlierFolder\uninstall.exe" /S _?=$EarlierFolder' $0
  ${If} ${Errors}
    StrCpy $0 -1
  ${EndIf}
  ${If} $0 == 0
    Delete "$EarlierFolder\uninstall.exe"
    RMDir "$EarlierFolder"
  ${EndIf}
FunctionEnd

Function StopAfterEarlierInstallStays
  Call RestoreProgramFiles
  MessageBox MB_ICONSTOP|MB_OK "$(OtherRemoveFailed)" /SD IDOK
  SetErrorLevel ${EXIT_OTHER_INSTALL}
  Abort
FunctionEnd

; Nothing of ours may run where this install writes or removes: the folder
; installed into, the install upgraded and the one replaced.
Function WaitFoldersFree
  StrCpy $RunningFolder $INSTDIR
  Call WaitProgramClosed
  ${If} $Running == 0
  ${AndIf} $PreviousFolder != ""
    StrCpy $RunningFolder $PreviousFolder
    Call WaitProgramClosed
  ${EndIf}
  ${If} $Running == 0
  ${AndIf} $ReplaceOther == 1
    StrCpy $RunningFolder $OtherFolder
    Call WaitProgramClosed
  ${EndIf}
FunctionEnd

; Interactively the player is asked before the install starts, and a cancel
; keeps them on the page.
Function AskToCloseProgram
  Call WaitFoldersFree
  ${If} $Running == 1
    Abort
  ${EndIf}
FunctionEnd

; --- Install ---------------------------------------------------------------
Section "!$(SectionProgram)" SectionProgramId
  SectionIn RO

  ; Again here: a silent run has no pages, and the game may have been started
  ; since.
  Call WaitFoldersFree
  ${If} $Running == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Abort
  ${EndIf}

  ; Everything is unpacked first, so that what goes wrong there touches no
  ; install.
  StrCpy $FailedFile ""
  SetOutPath "$PLUGINSDIR\stage"
  ClearErrors
  File "/oname=pinefort.exe" "${PROGRAM}"
  File "/oname=SkinKit.dll" "${KIT}"
  WriteUninstaller "$PLUGINSDIR\stage\uninstall.exe"
  ${If} ${Errors}
  ${OrIfNot} ${FileExists} "$PLUGINSDIR\stage\uninstall.exe"
    StrCpy $ErrorCode 0
    StrCpy $FailedFile "$PLUGINSDIR\stage"
    Call StopAfterWriteFailure
  ${EndIf}

  ; An install of the other mode in this very folder goes before the files
  ; are placed, or its uninstaller would take the new ones.
  ${If} $ReplaceOther == 1
  ${AndIf} $OtherFolder == $INSTDIR
    StrCpy $EarlierFolder $OtherFolder
    Call RemoveEarlierInstall
    ${If} $0 != 0
      Call StopAfterEarlierInstallStays
    ${EndIf}
    StrCpy $ReplaceOther 0
  ${EndIf}

  Call CreateInstallFolder
  ${If} $FailedFile == ""
    Call PlaceProgramFiles
  ${EndIf}
  ${If} $FailedFile != ""
    Call StopAfterWriteFailure
  ${EndIf}

  ; Earlier installs elsewhere go once the new files are in place, so that
  ; one copy remains.
  ${If} $PreviousFolder != ""
  ${AndIf} $PreviousFolder != $INSTDIR
    StrCpy $EarlierFolder $PreviousFolder
    Call RemoveEarlierInstall
    ${If} $0 != 0
      Call StopAfterEarlierInstallStays
    ${EndIf}
  ${EndIf}
  ${If} $ReplaceOther == 1
    StrCpy $EarlierFolder $OtherFolder
    Call RemoveEarlierInstall
    ${If} $0 != 0
      Call StopAfterEarlierInstallStays
    ${EndIf}
  ${EndIf}

  !insertmacro DropBackup "pinefort.exe"
  !insertmacro DropBackup "SkinKit.dll"
  !insertmacro DropBackup "uninstall.exe"

  ; Registered only now that every file is in place. A desktop shortcut the
  ; player deselected on this update goes.
  SetOutPath "$INSTDIR"
  SectionGetFlags 1 $R1  ; the desktop section
  IntOp $R1 $R1 & ${SF_SELECTED}
  ${If} $R1 == 0
  ${AndIf} $KeptDesktopShortcut == 1
    Delete "$DESKTOP\${SHORTCUT_NAME}"
  ${EndIf}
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
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "DesktopShortcut" 0
SectionEnd

; Off unless chosen on the components page or with /DesktopShortcut, or kept
; from the install upgraded. The entry remembers it, so that an update keeps
; the choice and the uninstaller removes only a shortcut that the setup made.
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
  StrCpy $RunningFolder $INSTDIR
  Call un.WaitProgramClosed
  ${If} $Running == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Quit
  ${EndIf}
FunctionEnd

; $Same: 1 when the files $CompareA and $CompareB hold the same bytes.
Function un.SameBytes
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $Same 0
  ClearErrors
  FileOpen $0 $CompareA r
  ${If} ${Errors}
    Goto done
  ${EndIf}
  FileOpen $1 $CompareB r
  ${If} ${Errors}
    FileClose $0
    Goto done
  ${EndIf}
  FileSeek $0 0 END $2
  FileSeek $1 0 END $3
  ${If} $2 == $3
    FileSeek $0 0 SET
    FileSeek $1 0 SET
    StrCpy $Same 1
    ${Do}
      ClearErrors
      FileReadByte $0 $2
      ${If} ${Errors}
        ${ExitDo}
      ${EndIf}
      FileReadByte $1 $3
      ${If} $2 != $3
        StrCpy $Same 0
        ${ExitDo}
      ${EndIf}
    ${Loop}
  ${EndIf}
  FileClose $1
  FileClose $0
  done:
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; $CharsOk: 1 when every character of $CharsText is one of $CharsAllowed,
; compared case-sensitively.
Function un.AllCharsIn
  Push $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  StrCpy $CharsOk 1
  StrLen $0 $CharsText
  StrLen $1 $CharsAllowed
  StrCpy $2 0
  ${DoWhile} $2 < $0
    StrCpy $3 $CharsText 1 $2
    StrCpy $5 0
    StrCpy $4 0
    ${DoWhile} $4 < $1
      StrCpy $6 $CharsAllowed 1 $4
      ${If} $3 S== $6
        StrCpy $5 1
        ${ExitDo}
      ${EndIf}
      IntOp $4 $4 + 1
    ${Loop}
    ${If} $5 == 0
      StrCpy $CharsOk 0
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; $IsOurs: 1 when $Candidate is exactly a name the program writes its library
; under before moving it into place: "SkinKit.dll.<process id>.<8 lower-case
; hex digits>.tmp", or the older "SkinKit.dll.<process id>.tmp". The id is
; decimal without a leading zero and fits 32 bits.
Function un.IsTemporaryKitName
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $IsOurs 0
  StrLen $0 $Candidate
  ${If} $0 <= 16
    Goto done
  ${EndIf}
  StrCpy $1 $Candidate 12
  StrCpy $2 $Candidate "" -4
  ${If} $1 S!= "SkinKit.dll."
  ${OrIf} $2 S!= ".tmp"
    Goto done
  ${EndIf}
  IntOp $0 $0 - 16
  StrCpy $1 $Candidate $0 12      ; the middle: <id>[.<hex>]
  StrCpy $2 0
  ${DoWhile} $2 < $0
    StrCpy $3 $1 1 $2
    ${If} $3 == "."
      ${ExitDo}
    ${EndIf}
    IntOp $2 $2 + 1
  ${Loop}
  ${If} $2 < $0
    IntOp $3 $2 + 1
    StrCpy $CharsText $1 "" $3
    StrLen $3 $CharsText
    ${If} $3 != 8
      Goto done
    ${EndIf}
    StrCpy $CharsAllowed "0123456789abcdef"
    Call un.AllCharsIn
    ${If} $CharsOk != 1
      Goto done
    ${EndIf}
  ${EndIf}
  StrCpy $CharsText $1 $2         ; the process id
  ${If} $2 < 1
  ${OrIf} $2 > 10
    Goto done
  ${EndIf}
  StrCpy $CharsAllowed "0123456789"
  Call un.AllCharsIn
  StrCpy $3 $CharsText 1
  ${If} $CharsOk != 1
  ${OrIf} $3 == "0"
    Goto done
  ${EndIf}
  ${If} $2 == 10
    ; At most 4294967295, compared in two halves that fit an int. The low
    ; half gets a leading 1: NSIS reads a leading 0 as octal.
    StrCpy $0 $CharsText 5
    StrCpy $1 $CharsText "" 5
    StrCpy $1 "1$1"
    ${If} $0 > 42949
      Goto done
    ${EndIf}
    ${If} $0 == 42949
    ${AndIf} $1 > 167295
      Goto done
    ${EndIf}
  ${EndIf}
  StrCpy $IsOurs 1
  done:
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; SkinKit.dll goes only while it is still the library the setup placed: a
; file the player put in its place is theirs.
Function un.RemoveKitIfPlaced
  ${IfNot} ${FileExists} "$INSTDIR\SkinKit.dll"
    Return
  ${EndIf}
  InitPluginsDir
  File "/oname=$PLUGINSDIR\carried-SkinKit.dll" "${KIT}"
  StrCpy $CompareA "$INSTDIR\SkinKit.dll"
  StrCpy $CompareB "$PLUGINSDIR\carried-SkinKit.dll"
  Call un.SameBytes
  ${If} $Same == 1
    SetFileAttributes "$INSTDIR\SkinKit.dll" NORMAL
    Delete "$INSTDIR\SkinKit.dll"
  ${EndIf}
FunctionEnd

; The program's own temporary library files, left by starts cut short.
Function un.RemoveTemporaryKits
  FindFirst $R0 $R1 "$INSTDIR\SkinKit.dll.*.tmp"
  ${DoWhile} $R1 != ""
    StrCpy $Candidate $R1
    Call un.IsTemporaryKitName
    ${If} $IsOurs == 1
      SetFileAttributes "$INSTDIR\$R1" NORMAL
      Delete "$INSTDIR\$R1"
    ${EndIf}
    FindNext $R0 $R1
  ${Loop}
  FindClose $R0
FunctionEnd

; Only what is the setup program's own; the folder goes only when empty.
Section "Uninstall"
  ; The game may have been started since the confirmation page came up.
  StrCpy $RunningFolder $INSTDIR
  Call un.WaitProgramClosed
  ${If} $Running == 1
    SetErrorLevel ${EXIT_PROGRAM_RUNNING}
    Abort
  ${EndIf}
  ; The program first: while it cannot go, nothing else does.
  ${If} ${FileExists} "$INSTDIR\pinefort.exe"
    System::Call 'kernel32::DeleteFileW(w "$INSTDIR\pinefort.exe") i .r0 ?e'
    Pop $ErrorCode
    ${If} $0 == 0
      StrCpy $FailedFile "$INSTDIR\pinefort.exe"
      Call un.DescribeError
      MessageBox MB_ICONSTOP|MB_OK "$(RemoveFailed)" /SD IDOK
      SetErrorLevel ${EXIT_WRITE_FAILED}
      Abort
    ${EndIf}
  ${EndIf}
  Call un.RemoveKitIfPlaced
  Call un.RemoveTemporaryKits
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
