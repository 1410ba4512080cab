# COMMAND.COM without /C: the disk's prompt, reading lines from standard
# input (no terminal here, so each line read is shown after its prompt).
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

banner='Quintabox cover disk prompt. Type HELP for the commands.'

# prompt LINES: runs the prompt from $work/cwd with LINES on standard input.
prompt() {
  out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" 2>&1 <<<"$1")
  status=$?
}

# The current drive and directory in the prompt, md and cd from there, a
# drive letter alone, errors in DOS's words, and nothing after EXIT.
mkdir -p "$drives/c/Games"
touch "$drives/c/file.txt"
prompt 'md starq
cd games

cd
md new\deeper
cd new\deeper
cd ..
md d:\
d:
cd c:
cd c:\games\new\deeper
c:
cd..
cd\
cd nothere
cd file.txt
cd 1:\x
md
format c:
exit
md c:\after'
expected="$banner

C:\\>md starq

C:\\>cd games

C:\\GAMES>
C:\\GAMES>cd
C:\\GAMES

C:\\GAMES>md new\\deeper

C:\\GAMES>cd new\\deeper

C:\\GAMES\\NEW\\DEEPER>cd ..

C:\\GAMES\\NEW>md d:\\
Unable to create directory

C:\\GAMES\\NEW>d:

D:\\>cd c:
C:\\GAMES\\NEW

D:\\>cd c:\\games\\new\\deeper

D:\\>c:

C:\\GAMES\\NEW\\DEEPER>cd..

C:\\GAMES\\NEW>cd\\

C:\\>cd nothere
Invalid directory

C:\\>cd file.txt
Invalid directory

C:\\>cd 1:\\x
Invalid drive specification

C:\\>md
Required parameter missing

C:\\>format c:
Bad command or file name

C:\\>exit"
check 'a session at the prompt' [ "$out" = "$expected" ]
check 'exit: status 0' is_status 0
check 'md from the root' dir_exists c/starq
check 'md from the current directory, in the case found' dir_exists c/Games/new/deeper
check 'nothing after exit' missing c/after
check 'no directory of that case made' missing c/games

# The end of the input leaves with status 0; a last line without its newline
# is still run.
out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" 2>&1 < <(printf 'md c:\\last'))
status=$?
check 'end of input: status 0' is_status 0
check 'end of input: the last line run' dir_exists c/last
out=$(cd "$work/cwd" && "${detach[@]}" "$disk/COMMAND.COM" 2>&1 </dev/null)
status=$?
check 'no input: status 0' is_status 0
check 'no input: the banner and one prompt' [ "$out" = "$banner"$'\n\nC:\\>' ]

# The other commands typed first at such a prompt, in any case.
rm -rf "$drives"
mkdir -p "$drives/c/Games/Starq" "$drives/d"
printf 'hello\n' >"$drives/c/Games/Starq/notes.txt"
printf 'twelve bytes' >"$drives/c/Games/Starq/Other.dat"
printf '\e]0;title\a\x82\n' >"$drives/c/Games/odd.txt"
# line typed | what the answer holds (%N for a line break)
cases=(
  'ver|Vorlandt Quintabox cover disk prompt, version 1.0'
  'VER|Vorlandt Quintabox cover disk prompt, version 1.0'
  'help|MD path          Makes a directory (MKDIR).'
  'Help|TYPE file        Shows a text file.'
  'cls|\e[H\e[2J'
  'dir c:\nothere|File not found'
  'type c:\games\starq\NOTES.TXT|hello'
  'TYPE c:\games\odd.txt|←]0;title•é'
  'type c:\games\none.txt|File not found - c:\games\none.txt'
  'type|Required parameter missing'
  'd:|D:\>'
  'e:|Invalid drive specification'
  'E:|Invalid drive specification'
)
for row in "${cases[@]}"; do
  typed=${row%%|*}
  wanted=${row#*|}
  wanted=${wanted//%N/$'\n'}
  wanted=${wanted//\\e/$'\e'}
  prompt "$typed"
  check "$typed: answers" has "$wanted"
done
check 'no drive made by its letter' missing e

# DIR: the directory's names as DOS shows them, in the order Linux sorts
# them, sizes, and the counts.
prompt 'dir c:\games\starq
DIR\games'
listing=$(printf '%-24s %10s\n' OTHER.DAT 12 NOTES.TXT 6)
check 'dir: files and sizes' has $' Directory of C:\\GAMES\\STARQ\n\n'"$listing"
check 'dir: the counts' has "$(printf '%9d file(s) %14d bytes\n%9d dir(s)' 2 18 0)"
listing=$(printf '%-24s <DIR>\n%-24s %10s' STARQ ODD.TXT 12)
check 'dir\path: directories too' has $' Directory of C:\\GAMES\n\n'"$listing"
prompt 'ver'
check 'ver: a blank line before it' has $'C:\\>ver\n\nVorlandt'

# The installed programs answer in their directory, by name or with .EXE,
# with their .EXE's own text; elsewhere they are not found.
rm -rf "$drives"
prompt 'md c:\games\starq
\stq\sq c:\games\starq\
cd c:\games\starq
starq
STARQ.exe
hexa18
cd \
starq'
first=$(head -n 1 "$disk/stq/files/STARQ.EXE")
check 'installed program: answers' has $'C:\\GAMES\\STARQ>starq\n'"$first"
check 'installed program: by its file name' has $'C:\\GAMES\\STARQ>STARQ.exe\n'"$first"
check 'another program: not here' has $'C:\\GAMES\\STARQ>hexa18\nBad command or file name'
check 'installed program: not in another directory' has $'C:\\>starq\nBad command or file name'

# The prompt's own places are never taken from the environment it was
# started in, nor are those of a command run by /C.
export QUORBELTA_CD_C=/Windows/System QUORBELTA_DRIVE=D
mkdir -p "$drives/c/Windows/System"
dos '\stq\sq starq'
check 'environment: installed from the root of C:' [ -f "$drives/c/starq/STARQ.EXE" ]
check 'environment: not where it said' missing c/Windows/System/starq
dos 'md plain'
check 'environment: md from the root of C:' dir_exists c/plain
prompt 'cd'
check 'environment: the prompt starts at C:\' has $'C:\\>cd\nC:\\\n'
unset QUORBELTA_CD_C QUORBELTA_DRIVE
rm -rf "$drives"
mkdir -p "$drives/c/Games"

# Installers from the prompt say where they installed, take a destination
# from the current directory, and do not ask to return to a menu, even when
# the prompt itself was started from the menu's environment.
prompt 'cd c:\games
\stq\sq starq
\hexa\hexa18 d:\puzzles\'
check 'installer: relative destination' [ -f "$drives/c/Games/starq/STARQ.EXE" ]
check 'installer: absolute destination' [ -f "$drives/d/puzzles/HEXA18.EXE" ]
check 'installer: says where' has 'Starquillion is installed in C:\GAMES\STARQ\'$'\n'"On this Linux machine that is the directory $drives/c/Games/starq"
check 'installer: no menu to return to' lacks 'Press Enter to return to the menu.'
check 'installer: back at the prompt' [ "${out##*$'\n'}" = 'C:\GAMES>' ]
prompt '\stq\sq *.txt -cm'
check 'documents: shown' has '==== Starquillion: README.TXT ===='
check 'documents: no menu to return to' lacks 'Press Enter to return to the menu.'
# Started by the menu, the same installer asks.
dos '\stq\sq c:\from menu\'
check 'from the menu: asks' has 'Press Enter to return to the menu.'

# Ctrl+C at the prompt gives a fresh prompt, and the prompt goes on. Job
# control keeps the background prompt from ignoring the interrupt.
mkfifo "$work/typed"
set -m
(cd "$work/cwd" && exec "$disk/COMMAND.COM" <"$work/typed" >"$work/shown" 2>&1) &
shell=$!
set +m
# A prompt that has gone makes the writes below fail, not end this test.
trap '' PIPE
exec 3>"$work/typed"
shown_prompts() { grep -o 'C:\\>' "$work/shown" 2>/dev/null | wc -l; }
until [ "$(shown_prompts)" -ge 1 ] || ! kill -0 "$shell" 2>/dev/null; do :; done
kill -INT "$shell" 2>/dev/null
until [ "$(shown_prompts)" -ge 2 ] || ! kill -0 "$shell" 2>/dev/null; do :; done
printf 'md c:\\interrupted\nexit\n' >&3 2>/dev/null
exec 3>&-
wait "$shell"
status=$?
out=$(<"$work/shown")
check 'Ctrl+C: a fresh prompt on a new line' [ "$out" = "$banner"$'\n\nC:\\>\nC:\\>md c:\\interrupted\n\nC:\\>exit' ]
check 'Ctrl+C: the prompt goes on' dir_exists c/interrupted
check 'Ctrl+C: status 0 after exit' is_status 0

finish
