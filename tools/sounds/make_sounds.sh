#!/bin/sh
# Synthesises the game's sounds (the button click and the win fanfare) with sox and encodes them with lame.
set -eu

out=${1:-$(cd "$(dirname "$0")/../.." && pwd)/resources/audio}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

rate=44100

# tone NAME SECONDS FREQUENCY...: one soft tone, or a chord of several, with a quick attack and a fading tail.
tone() {
  name=$1
  length=$2
  shift 2
  voices=""
  for f in "$@"; do voices="$voices triangle $f"; done
  # shellcheck disable=SC2086 # one synth voice per frequency
  sox -R -n -r $rate -c $# "$tmp/$name.wav" synth "$length" $voices
  sox -R "$tmp/$name.wav" -c 1 "$tmp/$name-mono.wav" remix - fade q 0.008 "$length" "$(awk "BEGIN { print $length * 0.7 }")" norm -3
}

# sox -R keeps the noise and dither the same on every run.
# The click: a very short falling blip with a touch of noise, soft enough to hear on every tap.
sox -R -n -r $rate -c 1 "$tmp/blip.wav" synth 0.05 sine 1500-600 fade q 0.001 0.05 0.045
sox -R -n -r $rate -c 1 "$tmp/tick.wav" synth 0.012 pinknoise fade q 0.001 0.012 0.01 gain -12
sox -R -m "$tmp/blip.wav" "$tmp/tick.wav" "$tmp/click.wav" lowpass 5000 norm -8

# The fanfare: a rising run of G, C, E and G, then the C major chord rung out, about 1.6 s in all.
tone n1 0.13 392.00
tone n2 0.13 523.25
tone n3 0.13 659.25
tone n4 0.20 783.99
tone chord 1.0 523.25 659.25 783.99 1046.50
sox -R "$tmp/n1-mono.wav" "$tmp/n2-mono.wav" "$tmp/n3-mono.wav" "$tmp/n4-mono.wav" "$tmp/chord-mono.wav" \
  "$tmp/run.wav"
sox -R "$tmp/run.wav" "$tmp/game_win.wav" pad 0 0.3 reverb 30 50 60 lowpass 6000 norm -2

lame --quiet -m m -b 96 "$tmp/click.wav" "$out/click.mp3"
lame --quiet -m m -b 128 "$tmp/game_win.wav" "$out/game_win.mp3"
