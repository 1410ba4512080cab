# The prompt at a terminal (a tmux pane): the line is edited with the
# arrows, Home, End, Backspace and Delete; Up and Down bring back the lines
# typed before, F3 the last one; Ctrl+C drops the line for a fresh prompt;
# no key echoes as its sequence.
source "$(dirname "${BASH_SOURCE[0]}")/harness.bash" "$@"

socket=quorbelta-editing-$$
pane() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'pane kill-server 2>/dev/null; rm -rf "$work"' EXIT
pane new-session -d -x 80 -y 25 "cd '$work/cwd' && exec '$disk/COMMAND.COM'"

# await_prompts COUNT: waits (up to 20 s) until COUNT prompts are on show.
await_prompts() {
  local tries
  for ((tries = 0; tries < 1000; tries++)); do
    out=$(pane capture-pane -p)
    [ "$(grep -c '^C:\\>' <<<"$out")" -lt "$1" ] || return 0
    sleep 0.02
  done
  return 1
}

# keys typed, Enter last | the directory it makes
cases=(
  'md c:\abd|Left|c|abcd'
  'mdd c:\q|Home|Right|DC|q'
  'c:\rs|Home|md |End|t|rst'
  'Up|Up|BSpace|w|w'
  'F3|BSpace|v|v'
  'Up|Up|Down|BSpace|u|u'
  'md c:\dropped|C-c|md c:\kept|kept'
)
check 'the prompt' await_prompts 1
shown=1
for row in "${cases[@]}"; do
  IFS='|' read -r -a keys <<<"$row"
  made=${keys[-1]}
  unset 'keys[-1]'
  for key in "${keys[@]}"; do
    case $key in
      Left | Right | Home | End | BSpace | DC | Up | Down | F3) pane send-keys "$key" ;;
      C-c)
        pane send-keys C-c
        shown=$((shown + 1))
        check "${row//|/ }: Ctrl+C gives a fresh prompt" await_prompts "$shown"
        ;;
      *) pane send-keys -l "$key" ;;
    esac
  done
  pane send-keys Enter
  shown=$((shown + 1))
  check "${row//|/ }: a new prompt" await_prompts "$shown"
  check "${row//|/ }: makes c:\\$made" dir_exists "c/$made"
done
check 'nothing else made' [ "$(ls "$drives/c" | tr '\n' ' ')" = 'abcd kept q rst u v w ' ]
check 'Ctrl+C shown where it was typed' has 'C:\>md c:\dropped^C'$'\n''C:\>md c:\kept' 
check 'no key echoed as its sequence' lacks '^['

finish
